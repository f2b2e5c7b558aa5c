#include <gtest/gtest.h>

#include "win/x87_control.h"

namespace {

// Windows may hand the process 53-bit precision; start-up puts 64 bits back.
TEST(X87Control, SetsSixtyFourBitPrecisionBack) {
  win::SetDoublePrecisionForTest();
  EXPECT_FALSE(win::HasExtendedPrecision());
  EXPECT_TRUE(win::SetExtendedPrecision());
  EXPECT_TRUE(win::HasExtendedPrecision());
}

}  // namespace
