#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace scene {

// A decoded picture: rows top to bottom, four bytes a pixel (red, green,
// blue, alpha), no padding.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
};

// Why a texture file gives no picture.
enum class ImageProblem : std::uint8_t {
  NotDds,       // no DDS header
  Unsupported,  // a DDS format other than DXT1, DXT3, DXT5 or uncompressed RGB(A)
  Damaged,      // shorter than its header says, or of an impossible size
};

struct Decoded {
  std::optional<Image> image;
  ImageProblem problem = ImageProblem::NotDds;  // when there is no image
};

// Decodes the bytes of a texture file; handed to whatever needs pictures, so
// that each platform gives its own decoder.
using Decoder = Decoded (*)(std::string_view bytes);

// The first (largest) picture of a DDS file: DXT1, DXT3, DXT5 or uncompressed
// RGB(A) by channel masks. The Linux decoder, on libsquish (coordcalc_dds).
Decoded DecodeDds(std::string_view bytes);

}  // namespace scene
