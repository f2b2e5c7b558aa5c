#include <gtest/gtest.h>

#include "win/x87_control.h"

#include <cstdint>

namespace {

// The precision as Windows may hand it to a process: 53 bits (control word
// bits 8-9 = 10).
void SetDoublePrecision() {
  std::uint16_t word = 0;
  __asm__ volatile("fnstcw %0" : "=m"(word));
  word = static_cast<std::uint16_t>((word & ~0x0300) | 0x0200);
  __asm__ volatile("fldcw %0" : : "m"(word));
}

TEST(X87Control, SetsSixtyFourBitPrecisionBack) {
  SetDoublePrecision();
  EXPECT_FALSE(win::HasExtendedPrecision());
  EXPECT_TRUE(win::SetExtendedPrecision());
  EXPECT_TRUE(win::HasExtendedPrecision());
}

}  // namespace
