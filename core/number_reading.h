#pragma once

#include <optional>
#include <stdexcept>
#include <string_view>

#include "core/number.h"

namespace core {

// Raised by ParseNumber for a text that does not read as a number. The message is
// "'<text>' is not a valid floating point value" with the text exactly as given,
// in UTF-8.
class ConversionError : public std::runtime_error {
 public:
  explicit ConversionError(std::u16string_view text);
};

// Reads a number text: blanks (spaces only) around an optional sign, digits with
// an optional `mark` and an optional exponent. Digits are accumulated with a
// rounding at every step and then scaled by ScaleByPowerOfTen, so long mantissas
// and large exponents may differ from a correctly rounded conversion; that is the
// calculator's rule. Any character outside the rule, or an overflow of the
// extended range, makes the text invalid. Never allocates.
bool TryParseNumber(std::u16string_view text, char16_t mark, Number& value) noexcept;

// As TryParseNumber, but a bad text raises ConversionError.
Number ParseNumber(std::u16string_view text, char16_t mark);

// True when the text reads as a number that is not zero (negative counts).
bool IsNonZeroNumber(std::u16string_view text, char16_t mark) noexcept;

// IsNonZeroNumber and the ParseNumber that follows it, in one reading: the
// value when the text passes the test.
std::optional<Number> ReadNonZeroNumber(std::u16string_view text, char16_t mark) noexcept;

}  // namespace core
