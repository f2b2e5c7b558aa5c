// DDS decoding with libsquish: the Linux decoder behind scene/image.h.
#include <squish.h>

#include <bit>

#include "scene/dds_header.h"
#include "scene/image.h"

namespace scene {
namespace {

Decoded Problem(ImageProblem problem) { return Decoded{std::nullopt, problem}; }

// The length is checked first because DecompressImage is not told how much data it has. Blocks
// cover 4 by 4 pixels, rounded up: a 5 by 5 DXT1 picture takes 4 blocks of 8 bytes, 32 in all.
// Extra bytes after them are allowed.
Decoded Blocks(const DdsHeader& header, int flags) {
  const auto needed = static_cast<std::size_t>(
      squish::GetStorageRequirements(static_cast<int>(header.width), static_cast<int>(header.height), flags));
  if (header.data.size() < needed) return Problem(ImageProblem::Damaged);
  Image image = BlankImage(header.width, header.height);
  squish::DecompressImage(image.rgba.data(), image.width, image.height, header.data.data(), flags);
  return Decoded{std::move(image), {}};
}

// One channel of a pixel by its mask, widened to 8 bits; `absent` when the
// file has no such channel.
std::uint8_t Channel(std::uint32_t pixel, std::uint32_t mask, std::uint8_t absent) {
  // Also keeps a zero mask from the division below.
  if (mask == 0) return absent;
  // The mask moved down to bit 0 is the channel's largest value. For mask 0xF800 it is 31, so 31
  // becomes 255 and 16 becomes 131.
  const std::uint32_t full = mask >> std::countr_zero(mask);
  return static_cast<std::uint8_t>(((pixel & mask) >> std::countr_zero(mask)) * 255 / full);
}

Decoded Uncompressed(const DdsHeader& header) {
  const std::size_t size = header.pixel_bytes;
  const std::string_view data = header.data;
  // Counts the whole rows present by dividing, so no product can overflow. At 3 bytes a pixel and
  // width 10, 119 bytes hold 3 rows and 120 hold 4. ReadDdsHeader has ruled out a zero width or
  // pixel size.
  if (data.size() / size / header.width < header.height) return Problem(ImageProblem::Damaged);
  Image image = BlankImage(header.width, header.height);
  for (std::size_t i = 0, pixels = std::size_t{header.width} * header.height; i < pixels; ++i) {
    std::uint32_t pixel = 0;
    for (std::size_t b = 0; b < size; ++b) pixel |= static_cast<std::uint32_t>(static_cast<unsigned char>(data[i * size + b])) << (8 * b);
    std::uint8_t* out = &image.rgba[i * 4];
    out[0] = Channel(pixel, header.red, 0);
    out[1] = Channel(pixel, header.green, 0);
    out[2] = Channel(pixel, header.blue, 0);
    // Without an alpha mask the pixel is opaque.
    out[3] = Channel(pixel, header.alpha, 255);
  }
  return Decoded{std::move(image), {}};
}

}  // namespace

Decoded DecodeDds(std::string_view bytes) {
  const std::variant<DdsHeader, ImageProblem> read = ReadDdsHeader(bytes);
  if (const auto* problem = std::get_if<ImageProblem>(&read)) return Problem(*problem);
  const DdsHeader& header = std::get<DdsHeader>(read);
  switch (header.format) {
    case DdsFormat::Dxt1: return Blocks(header, squish::kDxt1);
    case DdsFormat::Dxt3: return Blocks(header, squish::kDxt3);
    case DdsFormat::Dxt5: return Blocks(header, squish::kDxt5);
    case DdsFormat::Uncompressed: break;
  }
  return Uncompressed(header);
}

}  // namespace scene
