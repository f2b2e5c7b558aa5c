#include "core/power_of_ten.h"

#include <gtest/gtest.h>

#include <limits>

namespace core {
namespace {

TEST(ScaleByPowerOfTen, UsesTheFactorsInTheirOrder) {
  EXPECT_EQ(ScaleByPowerOfTen(3.0L, 0), 3.0L);
  EXPECT_EQ(ScaleByPowerOfTen(3.0L, 27), 3.0L * kPowersOfTen[27]);
  EXPECT_EQ(ScaleByPowerOfTen(3.0L, -5), 3.0L / kPowersOfTen[5]);
  // 4949 = 21 + 32 × 10 + 512 × 9: low, middle, high, each rounded.
  const Number v = 3.3e-4932L;
  EXPECT_EQ(ScaleByPowerOfTen(v, 4949),
            v * kPowersOfTen[21] * kPowersOfTen32[9] * kPowersOfTen512[8]);
  // 544 = 0 + 32 × 1 + 512 × 1.
  EXPECT_EQ(ScaleByPowerOfTen(7.0L, -544), 7.0L / kPowersOfTen[0] / kPowersOfTen32[0] / kPowersOfTen512[0]);
  // 4608 = 512 × 9, and (4608 div 32) mod 16 = 0: no middle factor.
  EXPECT_EQ(ScaleByPowerOfTen(1.0L, -4608), 1.0L / kPowersOfTen512[8]);
}

TEST(ScaleByPowerOfTen, BeyondTheTableGivesInfinityOrZero) {
  EXPECT_EQ(ScaleByPowerOfTen(1e-4000L, 5120), std::numeric_limits<Number>::infinity());
  EXPECT_EQ(ScaleByPowerOfTen(1e4000L, -5120), 0.0L);
  EXPECT_EQ(ScaleByPowerOfTen(1.0L, 5119), std::numeric_limits<Number>::infinity());  // overflow
  EXPECT_GT(ScaleByPowerOfTen(1e-1000L, 5119), 0.0L);
}

}  // namespace
}  // namespace core
