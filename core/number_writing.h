#pragma once

#include <cstdint>
#include <string>

#include "core/number.h"

namespace core {

// A value as 0.d1d2d3… × 10^exponent: for a non-zero value the exponent is the
// count of its integer digits (3 for 123.4, 0 for 0.5, -2 for 0.004).
struct DecimalForm {
  enum class Kind : std::uint8_t { Finite, Infinity, NaN };

  Kind kind = Kind::Finite;
  bool negative = false;  // never set for NaN or for a zero form
  std::int16_t exponent = 0;
  std::uint8_t length = 0;  // count of digits; 0 means zero
  char digits[18] = {};     // the first `length` are '0'–'9', the last never '0'
};

// The digits of `value` kept for `precision` significant digits (clamped to 2–18)
// and `digits` decimals: an 18-digit decimal string rounded half away from zero.
DecimalForm ToDecimalForm(Number value, int precision, int digits) noexcept;

// At most `precision` significant digits and exactly `digits` decimals separated
// by `mark`; once the value needs more integer digits than the precision, the
// exponent layout ("1.235E4", exponent padded to `digits` characters when that is
// 1 to 4: "1.235E004"). "INF", "-INF" and "NAN" for the non-finite values.
// Never fails and never overflows.
std::u16string FormatFixed(Number value, int precision, int digits, char16_t mark);

}  // namespace core
