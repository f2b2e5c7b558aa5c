// DDS decoding with the Windows Imaging Component: the Windows decoder behind
// scene/image.h. The calling thread has COM initialised (the window's thread
// does it once at start).
#include <windows.h>

#include <wincodec.h>
#include <wrl/client.h>

#include <utility>

#include "scene/dds_header.h"
#include "scene/image.h"

namespace scene {
namespace {

using Microsoft::WRL::ComPtr;

Decoded Problem(ImageProblem problem) { return Decoded{std::nullopt, problem}; }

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
Decoded FirstFrame(IWICImagingFactory& factory, IWICBitmapDecoder& decoder, const DdsHeader& expected) {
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
  // No larger than the header said, which was checked there.
  if (width == 0 || height == 0 || width > expected.width || height > expected.height)
    return Problem(ImageProblem::Damaged);
  Image image = BlankImage(width, height);
  result = converter->CopyPixels(nullptr, width * 4, static_cast<UINT>(image.rgba.size()), image.rgba.data());
  if (FAILED(result)) return Problem(ProblemOf(result));
  for (std::size_t i = 0; i < image.rgba.size(); i += 4) std::swap(image.rgba[i], image.rgba[i + 2]);
  return Decoded{std::move(image), {}};
}

}  // namespace

Decoded DecodeDds(std::string_view bytes) {
  // The header is checked as on every platform: WIC would take more formats
  // (DX10 headers), but a texture that shows here and not elsewhere would mislead.
  const std::variant<DdsHeader, ImageProblem> read = ReadDdsHeader(bytes);
  if (const auto* problem = std::get_if<ImageProblem>(&read)) return Problem(*problem);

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
  return FirstFrame(*factory.Get(), *decoder.Get(), std::get<DdsHeader>(read));
}

}  // namespace scene
