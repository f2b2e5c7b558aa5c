#include "layout/number_text.h"

#include <algorithm>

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
