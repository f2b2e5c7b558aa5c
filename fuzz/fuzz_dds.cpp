// The DDS decoder on any bytes: no crash, and an image it gives has the size
// its header says, four bytes a pixel.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "scene/image.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const scene::Decoded decoded = scene::DecodeDds(bytes);
  if (!decoded.image) return 0;
  const scene::Image& image = *decoded.image;
  FUZZ_CHECK(image.width > 0 && image.height > 0 && image.width <= 16384 && image.height <= 16384);
  FUZZ_CHECK(image.rgba.size() == static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4);
  return 0;
}
