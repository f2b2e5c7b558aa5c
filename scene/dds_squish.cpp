// DDS decoding with libsquish: the Linux decoder behind scene/image.h.
#include <squish.h>

#include <bit>

#include "scene/image.h"

namespace scene {
namespace {

// The file: "DDS ", a 124-byte header (its pixel format at byte 76 of the
// file), then the largest picture.
constexpr std::size_t kHeaderEnd = 128;
constexpr std::size_t kHeight = 12, kWidth = 16;
constexpr std::size_t kFormatFlags = 80, kFourCc = 84, kBitCount = 88, kMasks = 92;
constexpr std::uint32_t kHasFourCc = 0x4, kHasRgb = 0x40, kHasAlpha = 0x1;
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

Image Blank(std::uint32_t width, std::uint32_t height) {
  Image image;
  image.width = static_cast<int>(width);
  image.height = static_cast<int>(height);
  image.rgba.resize(std::size_t{width} * height * 4);
  return image;
}

Decoded Blocks(std::string_view data, std::uint32_t width, std::uint32_t height, int flags) {
  const auto needed = static_cast<std::size_t>(squish::GetStorageRequirements(static_cast<int>(width), static_cast<int>(height), flags));
  if (data.size() < needed) return Problem(ImageProblem::Damaged);
  Image image = Blank(width, height);
  squish::DecompressImage(image.rgba.data(), image.width, image.height, data.data(), flags);
  return Decoded{std::move(image), {}};
}

// One channel of a pixel by its mask, widened to 8 bits; `absent` when the
// file has no such channel.
std::uint8_t Channel(std::uint32_t pixel, std::uint32_t mask, std::uint8_t absent) {
  if (mask == 0) return absent;
  const std::uint32_t full = mask >> std::countr_zero(mask);
  return static_cast<std::uint8_t>(((pixel & mask) >> std::countr_zero(mask)) * 255 / full);
}

Decoded Uncompressed(std::string_view bytes, std::uint32_t width, std::uint32_t height) {
  const std::uint32_t bits = Le32(bytes, kBitCount);
  if (bits != 8 && bits != 16 && bits != 24 && bits != 32) return Problem(ImageProblem::Unsupported);
  const std::size_t size = bits / 8;
  const std::string_view data = bytes.substr(kHeaderEnd);
  if (data.size() / size / width < height) return Problem(ImageProblem::Damaged);
  const std::uint32_t red = Le32(bytes, kMasks), green = Le32(bytes, kMasks + 4), blue = Le32(bytes, kMasks + 8);
  const std::uint32_t alpha = (Le32(bytes, kFormatFlags) & kHasAlpha) ? Le32(bytes, kMasks + 12) : 0;
  Image image = Blank(width, height);
  for (std::size_t i = 0, pixels = std::size_t{width} * height; i < pixels; ++i) {
    std::uint32_t pixel = 0;
    for (std::size_t b = 0; b < size; ++b) pixel |= static_cast<std::uint32_t>(static_cast<unsigned char>(data[i * size + b])) << (8 * b);
    std::uint8_t* out = &image.rgba[i * 4];
    out[0] = Channel(pixel, red, 0);
    out[1] = Channel(pixel, green, 0);
    out[2] = Channel(pixel, blue, 0);
    out[3] = Channel(pixel, alpha, 255);
  }
  return Decoded{std::move(image), {}};
}

}  // namespace

Decoded DecodeDds(std::string_view bytes) {
  if (!bytes.starts_with("DDS ")) return Problem(ImageProblem::NotDds);
  if (bytes.size() < kHeaderEnd) return Problem(ImageProblem::Damaged);
  const std::uint32_t width = Le32(bytes, kWidth), height = Le32(bytes, kHeight);
  if (width == 0 || height == 0 || width > kLargestSide || height > kLargestSide) return Problem(ImageProblem::Damaged);
  const std::uint32_t flags = Le32(bytes, kFormatFlags);
  if (flags & kHasFourCc) {
    const std::string_view data = bytes.substr(kHeaderEnd);
    switch (Le32(bytes, kFourCc)) {
      case FourCc("DXT1"): return Blocks(data, width, height, squish::kDxt1);
      case FourCc("DXT3"): return Blocks(data, width, height, squish::kDxt3);
      case FourCc("DXT5"): return Blocks(data, width, height, squish::kDxt5);
      default: return Problem(ImageProblem::Unsupported);
    }
  }
  if (flags & kHasRgb) return Uncompressed(bytes, width, height);
  return Problem(ImageProblem::Unsupported);
}

}  // namespace scene
