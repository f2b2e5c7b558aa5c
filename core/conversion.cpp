#include "core/conversion.h"

#include <cmath>
#include <cstdint>

#include "core/number_writing.h"
#include "core/power_of_ten.h"

namespace core {
namespace {

// Ratios are shown with three decimals, results as whole pixels; both with at
// most four significant digits.
constexpr int kPrecision = 4;
constexpr int kRatioDecimals = 3;
constexpr int kResultDecimals = 0;

// Operands are always finite here (every input was read from a valid text), so
// an infinite result can only be an overflow.
Number Checked(Number result) {
  if (std::isinf(result)) throw FloatingPointOverflow();
  return result;
}

Number Divide(Number a, Number b) { return Checked(a / b); }
Number Multiply(Number a, Number b) { return Checked(a * b); }
Number Subtract(Number a, Number b) { return Checked(a - b); }

// What reading gives for the text FormatFixed(value, 4, decimals) writes,
// without making the text. Reading accumulates the text's digits as an integer
// (exact: here at most seven of them) and scales it by ten to the power of its
// exponent less its count of decimals. The fixed layout "12.350" is 12350
// scaled by −3; the exponent layout "1.235E4" is 1235 scaled by 4 − 3.
Number Shown(Number value, int decimals) {
  const DecimalForm form = ToDecimalForm(value, kPrecision, decimals);
  if (form.length == 0) return 0;
  std::uint64_t digits = 0;
  for (int i = 0; i < form.length; ++i) digits = digits * 10 + static_cast<unsigned>(form.digits[i] - '0');
  const int after_digits = form.exponent - form.length;  // zeros the text needs after the digits
  Number read;
  if (form.exponent > kPrecision) {
    read = ScaleByPowerOfTen(static_cast<Number>(digits), after_digits);
  } else {
    for (int i = 0; i < after_digits + decimals; ++i) digits *= 10;
    read = ScaleByPowerOfTen(static_cast<Number>(digits), -decimals);
  }
  if (std::isinf(read)) throw FloatingPointOverflow();
  return form.negative ? -read : read;
}

}  // namespace

Number Ratio(Number numerator, Number denominator) { return Divide(numerator, denominator); }

Number Length(Number source, Number factor) { return Divide(source, factor); }

Number AdaptedLength(Number shown_length, Number other_factor) {
  return Multiply(shown_length, other_factor);
}

Number Centre(Number size) {
  const Number centre = Subtract(size / 2, 1);
  const float held = static_cast<float>(centre);
  if (std::isinf(held)) throw FloatingPointOverflow();
  return held;
}

Number Coordinate(Number centre, Number source, Number factor) {
  return Subtract(centre, Divide(Subtract(centre, source), factor));
}

Number AdaptedCoordinate(Number centre, Number source, Number factor, Number other_factor) {
  return Subtract(centre, Multiply(Divide(Subtract(centre, source), factor), other_factor));
}

Number ShownRatio(Number quotient) { return Shown(quotient, kRatioDecimals); }
Number ShownResult(Number value) { return Shown(value, kResultDecimals); }

Conversion ConversionBetween(Number width, Number height, Number new_width, Number new_height,
                             bool exact) {
  const Number kx = Ratio(new_width, width);
  const Number ky = Ratio(new_height, height);
  if (exact) return {width, height, kx, ky};
  return {width, height, ShownRatio(kx), ShownRatio(ky)};
}

Number Result(const Conversion& c, Row row, Column column, Number source) {
  // The Y column is the X column with the axes exchanged.
  const bool y = column == Column::Y || column == Column::YofX;
  const Number factor = y ? c.ky : c.kx;
  const Number other = y ? c.kx : c.ky;
  const bool adapted = column == Column::XofY || column == Column::YofX;
  if (row == Row::Length) {
    const Number length = Length(source, factor);
    return adapted ? AdaptedLength(ShownResult(length), other) : length;
  }
  const Number centre = Centre(y ? c.height : c.width);
  return adapted ? AdaptedCoordinate(centre, source, factor, other) : Coordinate(centre, source, factor);
}

}  // namespace core
