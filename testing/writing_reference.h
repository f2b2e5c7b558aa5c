#pragma once

#include <string>

#include "core/number.h"

// The rule for writing number text spelled out plainly, as a reference for the
// optimised writer in core: no shortcut, no table, no bit trick. Each rounding
// of the 80-bit arithmetic is done by MPFR at 64 bits (to nearest, ties to even),
// the powers of ten are computed rather than looked up, and the digits are
// handled as a string.
namespace reference {

// What the writer makes of a value before the layout: 0.digits × 10^exponent.
struct Decimal {
  enum class Kind { Finite, Infinity, NaN };

  Kind kind = Kind::Finite;
  bool negative = false;
  int exponent = 0;
  std::string digits;  // never ends in '0'; empty for zero
};

// The 18-digit string R and its decimal exponent E for a normal value's
// magnitude: |value| ≈ 0.R × 10^E. R may start with "0" where the exponent
// estimate is one too high (tiny values just below a power of ten).
struct RawDigits {
  std::string digits;  // exactly 18 characters
  int exponent = 0;
};
RawDigits RawDigitsOf(core::Number value);

// One value written with any precision and count of decimals; the 18-digit
// string is made once.
class Writer {
 public:
  explicit Writer(core::Number value);

  Decimal Form(int precision, int digits) const;
  std::u16string Text(int precision, int digits, char16_t mark) const;

 private:
  enum class Class { Zero, Normal, Infinity, NaN };

  Class class_;
  bool negative_ = false;
  RawDigits raw_;
};

inline std::u16string FormatFixed(core::Number value, int precision, int digits, char16_t mark) {
  return Writer(value).Text(precision, digits, mark);
}

}  // namespace reference
