#pragma once

#include <cstdint>
#include <string_view>
#include <variant>

#include "scene/image.h"

// The header of a DDS file, read and checked the same way for every
// platform's decoder, so that they all name the same problems and decode the
// same formats.
namespace scene {

enum class DdsFormat : std::uint8_t { Dxt1, Dxt3, Dxt5, Uncompressed };

struct DdsHeader {
  std::uint32_t width, height;
  DdsFormat format;
  // For Uncompressed: bytes a pixel (1 to 4) and the channels' masks, the
  // alpha mask 0 when the file has no alpha.
  std::uint32_t pixel_bytes;
  std::uint32_t red, green, blue, alpha;
  std::string_view data;  // what follows the header: the largest picture first
};

// The header, or why the bytes give no picture.
std::variant<DdsHeader, ImageProblem> ReadDdsHeader(std::string_view bytes);

// A picture of that size, every pixel 0.
Image BlankImage(std::uint32_t width, std::uint32_t height);

}  // namespace scene
