#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "layout/byte_sink.h"

namespace layout {

// SHA-256 (FIPS 180-4) of the bytes put, in pieces of any size: the digest
// by which the in-place record knows the files it wrote.
class Sha256 : public ByteSink {
 public:
  using Digest = std::array<std::uint8_t, 32>;

  Sha256();
  void Put(std::string_view bytes) override;
  // The digest of everything put; the object is spent afterwards.
  Digest Finish();

 private:
  void Compress(const std::uint8_t* block);

  std::array<std::uint32_t, 8> state_;
  std::array<std::uint8_t, 64> block_{};
  std::size_t filled_ = 0;
  std::uint64_t length_ = 0;  // bytes put
};

// Lower-case hexadecimal, 64 characters.
std::string HexOf(const Sha256::Digest& digest);
// The digest of some bytes, in hexadecimal.
std::string Sha256Hex(std::string_view bytes);

}  // namespace layout
