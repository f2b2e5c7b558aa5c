/*
 * Scales a number by splitting the decimal exponent into indexes for three tables and applying the
 * factors from smallest to largest.
 */
#include "core/power_of_ten.h"

#include <cstdlib>
#include <limits>

namespace core {

Number ScaleByPowerOfTen(Number v, int n) noexcept {
  if (n == 0) return v;
  // This bound keeps high at 9 or less, the length of the last table.
  if (n >= 5120) return std::numeric_limits<Number>::infinity();
  if (n <= -5120) return 0.0L;

  const int m = std::abs(n);
  // For n = 1000 the indexes are 8, 15 and 1: 10^8, 10^480 and 10^512.
  const Number low = kPowersOfTen[m % 32];
  const int middle = (m / 32) % 16;
  const int high = m / 512;
  if (n > 0) {
    v *= low;
    if (middle != 0) v *= kPowersOfTen32[middle - 1];
    if (high != 0) v *= kPowersOfTen512[high - 1];
  } else {
    v /= low;
    if (middle != 0) v /= kPowersOfTen32[middle - 1];
    if (high != 0) v /= kPowersOfTen512[high - 1];
  }
  return v;
}

}  // namespace core
