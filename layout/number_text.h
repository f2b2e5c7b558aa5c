#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "core/number.h"

namespace layout {

// A plain number inside an attribute value: an optional minus, digits, and
// optionally a full stop with more digits ("-102", "0.004"); blanks (spaces,
// tabs) may stand around it and are kept. Anything else ("23it", "", "1e3",
// "+5", ".5") is not a plain number.
struct PlainNumber {
  std::size_t begin;  // within the value
  std::size_t size;
  int decimals;  // digits after the full stop
};
std::optional<PlainNumber> FindPlainNumber(std::string_view value);
// The plain number in a value as the calculator reads it; none when the value
// holds none, or one beyond the extended range.
std::optional<core::Number> PlainNumberIn(std::string_view value);

// A result as a layout file takes it: the calculator's rounding (four
// significant digits, `decimals` decimals, halves away from zero) written in
// full with exactly `decimals` decimals after a full stop and never in the
// exponent layout: 26664 with no decimals is "26660", where the calculator
// shows "2.666E4". For no decimals and fewer than five integer digits this is
// the calculator's own text. A value that rounds to zero has no sign.
void AppendNumberText(std::string& out, core::Number value, int decimals);

}  // namespace layout
