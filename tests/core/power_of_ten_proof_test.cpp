// The table of powers of ten checked against exact arithmetic (MPFR, on the
// Linux build only: there is no MPFR for the Windows target, whose compiler
// reads the same literals with the same GCC).
#include "core/power_of_ten.h"

#include <gtest/gtest.h>
#include <mpfr.h>

namespace core {
namespace {

// 10^e rounded once to a 64-bit significand, ties to even, by MPFR: exact
// arithmetic, independent of the literals in the table.
Number NearestPowerOfTen(unsigned long e) {
  mpfr_t x;
  mpfr_init2(x, 64);
  mpfr_ui_pow_ui(x, 10, e, MPFR_RNDN);
  const Number value = mpfr_get_ld(x, MPFR_RNDN);  // exact: 64 bits fit
  mpfr_clear(x);
  return value;
}

bool IsExact(unsigned long e) {
  mpfr_t x;
  mpfr_init2(x, 64);
  const int inexact = mpfr_ui_pow_ui(x, 10, e, MPFR_RNDN);
  mpfr_clear(x);
  return inexact == 0;
}

TEST(PowerOfTenTable, EveryEntryIsTheNearestExtendedValue) {
  for (unsigned long i = 0; i < kPowersOfTen.size(); ++i)
    EXPECT_EQ(kPowersOfTen[i], NearestPowerOfTen(i)) << "10^" << i;
  for (unsigned long j = 1; j <= kPowersOfTen32.size(); ++j)
    EXPECT_EQ(kPowersOfTen32[j - 1], NearestPowerOfTen(32 * j)) << "10^" << 32 * j;
  for (unsigned long j = 1; j <= kPowersOfTen512.size(); ++j)
    EXPECT_EQ(kPowersOfTen512[j - 1], NearestPowerOfTen(512 * j)) << "10^" << 512 * j;
}

TEST(PowerOfTenTable, ExactUpToTenToTheTwentySeventh) {
  for (unsigned long i = 0; i <= 27; ++i) EXPECT_TRUE(IsExact(i)) << i;
  EXPECT_FALSE(IsExact(28));
}

}  // namespace
}  // namespace core
