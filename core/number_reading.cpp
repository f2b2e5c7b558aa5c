#include "core/number_reading.h"

#include <cmath>
#include <cstddef>
#include <cstdint>

#include "core/power_of_ten.h"
#include "core/utf8.h"

namespace core {
namespace {

// The exponent reading stops once its value reaches this; digits after that
// point are left over and make the text invalid.
constexpr int kExponentStop = 500;

class Cursor {
 public:
  explicit Cursor(std::u16string_view text) : text_(text) {}

  bool AtEnd() const { return pos_ == text_.size(); }
  std::size_t Position() const { return pos_; }
  bool Take(char16_t c) {
    if (AtEnd() || text_[pos_] != c) return false;
    ++pos_;
    return true;
  }
  // The next character's digit value, or -1 (a digit is "0" to "9" only).
  int PeekDigit() const {
    if (AtEnd()) return -1;
    const char16_t c = text_[pos_];
    return c >= u'0' && c <= u'9' ? c - u'0' : -1;
  }
  void Skip() { ++pos_; }
  void SkipBlanks() {
    while (Take(u' ')) {
    }
  }

 private:
  std::u16string_view text_;
  std::size_t pos_ = 0;
};

// acc := acc × 10 + digit for each digit, each operation rounded to extended.
// While acc has at most 19 digits every step is exact (below 2^64, which the
// 64-bit significand holds), so those are accumulated as an integer: the same
// value, without the x87 latency per digit.
class Accumulator {
 public:
  // Reads the digits at the cursor into acc; gives their count.
  long long Read(Cursor& cursor) {
    long long count = 0;
    for (int d = cursor.PeekDigit(); d >= 0; d = cursor.PeekDigit()) {
      if (exact_digits_ == kExactDigits) return count + ReadRounded(cursor);
      exact_ = exact_ * 10 + static_cast<unsigned>(d);
      ++exact_digits_;
      cursor.Skip();
      ++count;
    }
    return count;
  }

  Number Value() const { return rounding_ ? rounded_ : static_cast<Number>(exact_); }

 private:
  static constexpr int kExactDigits = 19;

  long long ReadRounded(Cursor& cursor) {
    Number acc = Value();  // kept in a register across the loop
    long long count = 0;
    for (int d = cursor.PeekDigit(); d >= 0; d = cursor.PeekDigit()) {
      acc = acc * 10 + d;
      cursor.Skip();
      ++count;
    }
    rounding_ = true;
    rounded_ = acc;
    return count;
  }

  std::uint64_t exact_ = 0;
  int exact_digits_ = 0;
  bool rounding_ = false;
  Number rounded_ = 0;
};

int ReadExponent(Cursor& cursor) {
  if (!cursor.Take(u'E') && !cursor.Take(u'e')) return 0;
  bool negative = false;
  if (cursor.Take(u'-'))
    negative = true;
  else
    cursor.Take(u'+');
  int x = 0;
  for (int d = cursor.PeekDigit(); d >= 0 && x < kExponentStop; d = cursor.PeekDigit()) {
    x = x * 10 + d;
    cursor.Skip();
  }
  return negative ? -x : x;
}

}  // namespace

ConversionError::ConversionError(std::u16string_view text)
    : std::runtime_error("'" + ToUtf8(text) + "' is not a valid floating point value") {}

bool TryParseNumber(std::u16string_view text, char16_t mark, Number& value) noexcept {
  Cursor cursor(text);
  cursor.SkipBlanks();

  bool negative = false;
  if (cursor.Take(u'-'))
    negative = true;
  else
    cursor.Take(u'+');

  const std::size_t mantissa_start = cursor.Position();
  Accumulator acc;
  acc.Read(cursor);
  long long fraction_digits = 0;
  if (cursor.Take(mark)) fraction_digits = acc.Read(cursor);
  if (cursor.Position() == mantissa_start) return false;

  const int exponent = ReadExponent(cursor);
  cursor.SkipBlanks();
  if (!cursor.AtEnd()) return false;
  const Number mantissa = acc.Value();
  if (std::isinf(mantissa)) return false;

  const long long scale = exponent - fraction_digits;
  Number result = ScaleByPowerOfTen(mantissa, scale < -5120 ? -5120 : static_cast<int>(scale));
  if (std::isinf(result)) return false;
  value = negative ? -result : result;
  return true;
}

Number ParseNumber(std::u16string_view text, char16_t mark) {
  Number value;
  if (!TryParseNumber(text, mark, value)) throw ConversionError(text);
  return value;
}

std::optional<Number> ReadNonZeroNumber(std::u16string_view text, char16_t mark) noexcept {
  Number value;
  if (!TryParseNumber(text, mark, value) || !(value < 0 || value > 0)) return std::nullopt;
  return value;
}

bool IsNonZeroNumber(std::u16string_view text, char16_t mark) noexcept {
  return ReadNonZeroNumber(text, mark).has_value();
}

}  // namespace core
