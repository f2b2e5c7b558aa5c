// DDS decoding with the Windows Imaging Component: the Windows decoder behind
// scene/image.h. The calling thread has COM initialised (the window's thread
// does it once at start).
#include <windows.h>

#include <wincodec.h>
#include <wrl/client.h>

#include <utility>

#include "scene/image.h"

namespace scene {
namespace {

using Microsoft::WRL::ComPtr;

// The file: "DDS " and a 124-byte header (its pixel format at byte 76 of the
// file), then the largest picture.
constexpr std::size_t kHeaderEnd = 128;
constexpr std::size_t kHeight = 12, kWidth = 16;
constexpr std::size_t kFormatFlags = 80, kFourCc = 84, kBitCount = 88;
constexpr std::uint32_t kHasFourCc = 0x4, kHasRgb = 0x40;
// Larger than any texture a game of this kind ships; larger sizes are a damaged header.
constexpr std::uint32_t kLargestSide = 16384;

std::uint32_t Le32(std::string_view bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i) value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
  return value;
}

constexpr std::uint32_t FourCc(const char (&code)[5]) {
  return static_cast<std::uint32_t>(code[0]) | static_cast<std::uint32_t>(code[1]) << 8 |
         static_cast<std::uint32_t>(code[2]) << 16 | static_cast<std::uint32_t>(code[3]) << 24;
}

Decoded Problem(ImageProblem problem) { return Decoded{std::nullopt, problem}; }

// The formats every platform decodes; WIC would take more (DX10 headers), but
// a texture that shows here and not elsewhere would mislead.
bool Decodable(std::string_view bytes) {
  const std::uint32_t flags = Le32(bytes, kFormatFlags);
  if (flags & kHasFourCc) {
    const std::uint32_t code = Le32(bytes, kFourCc);
    return code == FourCc("DXT1") || code == FourCc("DXT3") || code == FourCc("DXT5");
  }
  const std::uint32_t bits = Le32(bytes, kBitCount);
  return (flags & kHasRgb) && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
}

// WIC refuses a format it has no codec for with one of these; anything else
// that fails is taken as a damaged file.
ImageProblem ProblemOf(HRESULT result) {
  switch (result) {
    case WINCODEC_ERR_COMPONENTNOTFOUND:
    case WINCODEC_ERR_UNKNOWNIMAGEFORMAT:
    case WINCODEC_ERR_UNSUPPORTEDPIXELFORMAT:
    case WINCODEC_ERR_UNSUPPORTEDOPERATION:
      return ImageProblem::Unsupported;
    default:
      return ImageProblem::Damaged;
  }
}

// The first frame converted to straight (not premultiplied) BGRA, then put in
// the RGBA order of Image.
Decoded FirstFrame(IWICImagingFactory& factory, IWICBitmapDecoder& decoder) {
  ComPtr<IWICBitmapFrameDecode> frame;
  HRESULT result = decoder.GetFrame(0, &frame);
  if (FAILED(result)) return Problem(ProblemOf(result));
  ComPtr<IWICFormatConverter> converter;
  result = factory.CreateFormatConverter(&converter);
  if (SUCCEEDED(result))
    result = converter->Initialize(frame.Get(), GUID_WICPixelFormat32bppBGRA, WICBitmapDitherTypeNone, nullptr, 0,
                                   WICBitmapPaletteTypeCustom);
  UINT width = 0, height = 0;
  if (SUCCEEDED(result)) result = converter->GetSize(&width, &height);
  if (FAILED(result)) return Problem(ProblemOf(result));
  if (width == 0 || height == 0 || width > kLargestSide || height > kLargestSide) return Problem(ImageProblem::Damaged);
  Image image;
  image.width = static_cast<int>(width);
  image.height = static_cast<int>(height);
  image.rgba.resize(std::size_t{width} * height * 4);
  result = converter->CopyPixels(nullptr, width * 4, static_cast<UINT>(image.rgba.size()), image.rgba.data());
  if (FAILED(result)) return Problem(ProblemOf(result));
  for (std::size_t i = 0; i < image.rgba.size(); i += 4) std::swap(image.rgba[i], image.rgba[i + 2]);
  return Decoded{std::move(image), {}};
}

}  // namespace

Decoded DecodeDds(std::string_view bytes) {
  // The header is checked here, so that every platform names the same problems
// and decodes the same formats.
  if (!bytes.starts_with("DDS ")) return Problem(ImageProblem::NotDds);
  if (bytes.size() < kHeaderEnd) return Problem(ImageProblem::Damaged);
  const std::uint32_t width = Le32(bytes, kWidth), height = Le32(bytes, kHeight);
  if (width == 0 || height == 0 || width > kLargestSide || height > kLargestSide) return Problem(ImageProblem::Damaged);
  if (!Decodable(bytes)) return Problem(ImageProblem::Unsupported);

  ComPtr<IWICImagingFactory> factory;
  HRESULT result = CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&factory));
  if (FAILED(result)) return Problem(ImageProblem::Unsupported);
  ComPtr<IWICStream> stream;
  result = factory->CreateStream(&stream);
  // WIC reads the memory only; its signature asks for a changeable buffer.
  if (SUCCEEDED(result))
    result = stream->InitializeFromMemory(reinterpret_cast<BYTE*>(const_cast<char*>(bytes.data())),
                                          static_cast<DWORD>(bytes.size()));
  if (FAILED(result)) return Problem(ImageProblem::Unsupported);
  ComPtr<IWICBitmapDecoder> decoder;
  result = factory->CreateDecoderFromStream(stream.Get(), nullptr, WICDecodeMetadataCacheOnDemand, &decoder);
  if (FAILED(result)) return Problem(ProblemOf(result));
  return FirstFrame(*factory.Get(), *decoder.Get());
}

}  // namespace scene
