#pragma once

#include <limits>

namespace core {

// Every value the calculator reads, computes or writes: the x87 80-bit extended
// format (sign, 15-bit exponent, 64-bit significand with an explicit integer bit).
using Number = long double;

static_assert(std::numeric_limits<Number>::digits == 64 &&
                  std::numeric_limits<Number>::max_exponent == 16384,
              "long double must be the x87 80-bit extended format");

}  // namespace core
