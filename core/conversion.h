#pragma once

#include <cstdint>
#include <stdexcept>

#include "core/number.h"

namespace core {

// An arithmetic result beyond the range it is held in: an 80-bit quotient or
// product, or a screen centre beyond the 32-bit float range.
class FloatingPointOverflow : public std::runtime_error {
 public:
  FloatingPointOverflow() : std::runtime_error("Floating point overflow") {}
};

// The conversion's formulas. Each step is rounded to 80 bits; a step that
// overflows raises FloatingPointOverflow. One axis at a time: for X pass the
// width factor as `factor` and the height factor as `other_factor`, for Y the
// other way round.

// a / b: the aspect ratios and the factors, before they are shown.
Number Ratio(Number numerator, Number denominator);
// S / k: a length in columns X and Y.
Number Length(Number source, Number factor);
// L × k': a length in columns X(y) and Y(x), from the shown length L of X or Y.
Number AdaptedLength(Number shown_length, Number other_factor);
// size / 2 − 1 in 80 bits, held as a 32-bit float.
Number Centre(Number size);
// c − (c − S) / k: a coordinate in columns X and Y.
Number Coordinate(Number centre, Number source, Number factor);
// c − ((c − S) / k) × k': a coordinate in columns X(y) and Y(x); the quotient
// is kept in 80 bits, not rounded to pixels.
Number AdaptedCoordinate(Number centre, Number source, Number factor, Number other_factor);

// The number that a shown text stands for, as it is read back: the text that
// FormatFixed(value, 4, 3) writes for a ratio, FormatFixed(value, 4, 0) for a
// result (whole pixels, or "2.666E4" past four digits). A text beyond the
// extended range ("1.19E4932") raises FloatingPointOverflow. Never allocates.
Number ShownRatio(Number quotient);
Number ShownResult(Number value);

// Everything a conversion needs besides the source value.
struct Conversion {
  Number width;   // original screen width, W0
  Number height;  // original screen height, H0
  Number kx;      // width factor
  Number ky;      // height factor
};

// The factors of two resolutions as the window shows them (three decimals,
// read back) or, with `exact`, the plain quotients W1 / W0 and H1 / H0.
Conversion ConversionBetween(Number width, Number height, Number new_width, Number new_height,
                             bool exact);

enum class Row : std::uint8_t { Coordinate, Length };
enum class Column : std::uint8_t { X, Y, XofY, YofX };

// One of the eight results for a source value, the number that the window's
// field for that row and column is given before it shows it. Lengths X(y) and
// Y(x) use the shown length X or Y, as the window reads them back.
Number Result(const Conversion& conversion, Row row, Column column, Number source);

}  // namespace core
