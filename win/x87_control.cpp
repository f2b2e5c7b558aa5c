#include "win/x87_control.h"

#include <cstdint>

namespace win {
namespace {

// Control word bits 8-9: precision (11 = 64-bit significand);
// bits 10-11: rounding (00 = to nearest, ties to even). The exception masks in
// bits 0-5 stay as they are: overflow is found by the calculation, not trapped.
constexpr std::uint16_t kPrecisionBits = 0x0300;
constexpr std::uint16_t kRoundingBits = 0x0C00;

std::uint16_t ReadControlWord() noexcept {
  std::uint16_t word = 0;
  __asm__ volatile("fnstcw %0" : "=m"(word));
  return word;
}

void WriteControlWord(std::uint16_t word) noexcept { __asm__ volatile("fldcw %0" : : "m"(word)); }

// 1 + 2^-60 is exact with 64 significand bits and rounds back to 1 with 53.
bool AdditionKeepsSixtyFourBits() noexcept {
  volatile long double one = 1.0L;
  volatile long double tiny = 0x1p-60L;
  const long double sum = one + tiny;
  return sum != one;
}

}  // namespace

bool HasExtendedPrecision() noexcept {
  const std::uint16_t word = ReadControlWord();
  return (word & (kPrecisionBits | kRoundingBits)) == kPrecisionBits && AdditionKeepsSixtyFourBits();
}

bool SetExtendedPrecision() noexcept {
  const auto word = static_cast<std::uint16_t>((ReadControlWord() & ~(kPrecisionBits | kRoundingBits)) |
                                               kPrecisionBits);
  WriteControlWord(word);
  return HasExtendedPrecision();
}

}  // namespace win
