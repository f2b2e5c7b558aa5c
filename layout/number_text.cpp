#include "layout/number_text.h"

#include <algorithm>
#include <cstdint>

#include "core/number_reading.h"
#include "core/number_writing.h"

namespace layout {
namespace {

constexpr int kPrecision = 4;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::size_t DigitsFrom(std::string_view text, std::size_t pos) {
  std::size_t end = pos;
  while (end < text.size() && IsDigit(text[end])) ++end;
  return end - pos;
}

// Nearly every value is a whole number of a few digits, alone between its
// quotes: up to 18 digits it is exact as a long double, the value the
// calculator reads from it. None for any other text.
std::optional<core::Number> WholeNumberIn(std::string_view value) {
  const bool negative = value.starts_with('-');
  const std::string_view digits = value.substr(negative);
  if (digits.empty() || digits.size() > 18) return std::nullopt;
  std::uint64_t whole = 0;
  for (const char digit : digits) {
    if (!IsDigit(digit)) return std::nullopt;
    whole = whole * 10 + static_cast<std::uint64_t>(digit - '0');
  }
  const auto number = static_cast<core::Number>(whole);
  return negative ? -number : number;
}

}  // namespace

std::optional<PlainNumber> FindPlainNumber(std::string_view value) {
  std::size_t begin = 0;
  while (begin < value.size() && IsBlank(value[begin])) ++begin;
  std::size_t end = value.size();
  while (end > begin && IsBlank(value[end - 1])) --end;
  const std::string_view token = value.substr(begin, end - begin);

  std::size_t pos = token.starts_with('-') ? 1 : 0;
  const std::size_t integer_digits = DigitsFrom(token, pos);
  if (integer_digits == 0) return std::nullopt;
  pos += integer_digits;
  int decimals = 0;
  if (pos < token.size() && token[pos] == '.') {
    const std::size_t fraction_digits = DigitsFrom(token, pos + 1);
    if (fraction_digits == 0) return std::nullopt;
    pos += 1 + fraction_digits;
    decimals = static_cast<int>(fraction_digits);
  }
  if (pos != token.size()) return std::nullopt;
  return PlainNumber{begin, token.size(), decimals};
}

std::optional<core::Number> PlainNumberIn(std::string_view value) {
  if (const std::optional<core::Number> whole = WholeNumberIn(value)) return whole;
  const std::optional<PlainNumber> plain = FindPlainNumber(value);
  if (!plain) return std::nullopt;
  const std::string_view digits = value.substr(plain->begin, plain->size);
  const std::u16string text(digits.begin(), digits.end());
  core::Number number;
  if (!core::TryParseNumber(text, u'.', number)) return std::nullopt;
  return number;
}

void AppendNumberText(std::string& out, core::Number value, int decimals) {
  const core::DecimalForm form = core::ToDecimalForm(value, kPrecision, decimals);
  // The form is 0.d1d2… × 10^exponent: the digit of the place 10^place is
  // d(exponent − place), and 0 outside the kept digits.
  const auto digit_at = [&form](int place) {
    const int index = form.exponent - 1 - place;
    return index >= 0 && index < form.length ? form.digits[index] : '0';
  };
  if (form.negative) out += '-';
  for (int place = std::max<int>(form.exponent, 1) - 1; place >= 0; --place) out += digit_at(place);
  if (decimals <= 0) return;
  out += '.';
  for (int place = -1; place >= -decimals; --place) out += digit_at(place);
}

}  // namespace layout
