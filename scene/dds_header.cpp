/*
 * Reads the fixed part of a DDS file and settles whether the rest can be decoded. ReadDdsHeader
 * takes the fields by their offsets through Le32 and returns either a checked header or the
 * problem. The checked sizes are what decoders rely on when they allocate with BlankImage and
 * divide by the width.
 */
#include "scene/dds_header.h"

namespace scene {
namespace {

// The file: "DDS ", a 124-byte header (its pixel format at byte 76 of the
// file), then the largest picture.
constexpr std::size_t kHeaderEnd = 128;
// Offsets count from the start of the file, its four letters included; the height comes before the
// width.
constexpr std::size_t kHeight = 12, kWidth = 16;
constexpr std::size_t kFormatFlags = 80, kFourCc = 84, kBitCount = 88, kMasks = 92;
constexpr std::uint32_t kHasFourCc = 0x4, kHasRgb = 0x40, kHasAlpha = 0x1;
// Larger than any texture a game of this kind ships; larger sizes are a damaged header.
constexpr std::uint32_t kLargestSide = 16384;

// The caller makes sure that at + 4 bytes exist. Going through unsigned char stops bytes from 0x80
// up from spreading their sign; 00 02 00 00 gives 512.
std::uint32_t Le32(std::string_view bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i) value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
  return value;
}

// Packs the letters in the order Le32 reads them, so the two compare directly: "DXT1" is
// 0x31545844.
constexpr std::uint32_t FourCc(const char (&code)[5]) {
  return static_cast<std::uint32_t>(code[0]) | static_cast<std::uint32_t>(code[1]) << 8 |
         static_cast<std::uint32_t>(code[2]) << 16 | static_cast<std::uint32_t>(code[3]) << 24;
}

}  // namespace

std::variant<DdsHeader, ImageProblem> ReadDdsHeader(std::string_view bytes) {
  if (!bytes.starts_with("DDS ")) return ImageProblem::NotDds;
  if (bytes.size() < kHeaderEnd) return ImageProblem::Damaged;
  // The data is a view into the caller's bytes, which must outlive the header.
  DdsHeader header{Le32(bytes, kWidth), Le32(bytes, kHeight), DdsFormat::Uncompressed, 0, 0, 0, 0, 0,
                   bytes.substr(kHeaderEnd)};
  if (header.width == 0 || header.height == 0 || header.width > kLargestSide || header.height > kLargestSide)
    return ImageProblem::Damaged;
  const std::uint32_t flags = Le32(bytes, kFormatFlags);
  if (flags & kHasFourCc) {
    switch (Le32(bytes, kFourCc)) {
      case FourCc("DXT1"): header.format = DdsFormat::Dxt1; return header;
      case FourCc("DXT3"): header.format = DdsFormat::Dxt3; return header;
      case FourCc("DXT5"): header.format = DdsFormat::Dxt5; return header;
      default: return ImageProblem::Unsupported;
    }
  }
  if (!(flags & kHasRgb)) return ImageProblem::Unsupported;
  const std::uint32_t bits = Le32(bytes, kBitCount);
  if (bits != 8 && bits != 16 && bits != 24 && bits != 32) return ImageProblem::Unsupported;
  // Whole bytes only, so a decoder can step from pixel to pixel: 24 bits give 3.
  header.pixel_bytes = bits / 8;
  header.red = Le32(bytes, kMasks);
  header.green = Le32(bytes, kMasks + 4);
  header.blue = Le32(bytes, kMasks + 8);
  header.alpha = (flags & kHasAlpha) ? Le32(bytes, kMasks + 12) : 0;
  return header;
}

Image BlankImage(std::uint32_t width, std::uint32_t height) {
  Image image;
  image.width = static_cast<int>(width);
  image.height = static_cast<int>(height);
  // Widening first makes the product a std::size_t; resize fills it with zeros.
  image.rgba.resize(std::size_t{width} * height * 4);
  return image;
}

}  // namespace scene
