#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

// Tiny DDS files written byte by byte, for the texture tests: a 128-byte
// header (magic, then the 124-byte header with its pixel format at byte 76)
// and the data as given.
namespace dds_files {

inline void Put32(std::string& out, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// A header for a block-compressed format ("DXT1", "DXT3", "DXT5", "DX10").
inline std::string CompressedHeader(std::uint32_t width, std::uint32_t height, const char (&four_cc)[5]) {
  std::string out = "DDS ";
  Put32(out, 124);
  Put32(out, 0x1 | 0x2 | 0x4 | 0x1000);  // caps, height, width, pixel format
  Put32(out, height);
  Put32(out, width);
  for (int i = 0; i < 2 + 1 + 11; ++i) Put32(out, 0);  // pitch, depth, mipmaps, reserved
  Put32(out, 32);
  Put32(out, 0x4);  // a four-character code
  out.append(four_cc, 4);
  for (int i = 0; i < 5; ++i) Put32(out, 0);  // bit count and masks
  for (int i = 0; i < 5; ++i) Put32(out, 0);  // caps and reserved
  return out;
}

// A header for uncompressed pixels of `bits` bits with these channel masks
// (alpha 0: no alpha channel).
inline std::string MaskedHeader(std::uint32_t width, std::uint32_t height, std::uint32_t bits, std::uint32_t red,
                                std::uint32_t green, std::uint32_t blue, std::uint32_t alpha) {
  std::string out = "DDS ";
  Put32(out, 124);
  Put32(out, 0x1 | 0x2 | 0x4 | 0x1000);
  Put32(out, height);
  Put32(out, width);
  for (int i = 0; i < 2 + 1 + 11; ++i) Put32(out, 0);
  Put32(out, 32);
  Put32(out, 0x40 | (alpha != 0 ? 0x1 : 0));  // RGB, and alpha pixels
  Put32(out, 0);
  for (const std::uint32_t v : {bits, red, green, blue, alpha}) Put32(out, v);
  for (int i = 0; i < 5; ++i) Put32(out, 0);
  return out;
}

inline std::string Bytes(std::initializer_list<int> bytes) {
  std::string out;
  for (const int b : bytes) out += static_cast<char>(b);
  return out;
}

// A 32-bit BGRA file (the usual uncompressed layout), pixels given as
// 0xAARRGGBB row by row.
inline std::string Bgra(std::uint32_t width, std::uint32_t height, std::initializer_list<std::uint32_t> pixels) {
  std::string out = MaskedHeader(width, height, 32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000);
  for (const std::uint32_t p : pixels) Put32(out, p);
  return out;
}

}  // namespace dds_files
