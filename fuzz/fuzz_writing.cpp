// Writing number text: every 80-bit bit pattern (unnormals, pseudo-NaNs,
// subnormals included) with any precision and count of decimals must be
// written without a crash, in the characters of number text, and every text
// other than "INF", "-INF" and "NAN" must read back as a number close to the
// value written. The one exception: a value so close to the largest extended
// number that rounding to the kept digits carries it past (the largest value
// itself is written "1.19E4932" with four digits); that text reads as an
// overflow.
//
// Input: 10 bytes of the value (little-endian, as the x87 stores it), 4 bytes
// of precision, 4 bytes of decimals, optionally 2 bytes of decimal mark.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

#include "core/number_reading.h"
#include "core/number_writing.h"
#include "fuzz/fuzz_check.h"

namespace {

constexpr int kMaxPlaces = 18;

// A normal finite number: an exponent other than all zeros or all ones and the
// explicit integer bit set. Everything else is zero, subnormal, infinite, NaN
// or an encoding the FPU refuses to compute with.
bool IsNormalFinite(const std::uint8_t* bits) {
  const int exponent = (bits[8] | bits[9] << 8) & 0x7FFF;
  return exponent != 0 && exponent != 0x7FFF && (bits[7] & 0x80) != 0;
}

// A mark that is itself a character of number text makes texts ambiguous ("1-5"
// with "-" as the mark); no regional setting uses one, so the read-back is not
// required of it, but writing must still not crash.
bool IsPlainMark(char16_t mark) {
  return std::u16string_view(u"0123456789+-Ee ").find(mark) == std::u16string_view::npos;
}

int ReadInt(const std::uint8_t* data) {
  std::int32_t n;
  std::memcpy(&n, data, sizeof n);
  return n;
}

// Structure of a finite text: an optional leading "-", digits with at most one
// mark, then optionally "E" and exponent digits. Returns the count of
// significant digits of the mantissa (leading and trailing zeros not counted).
int CheckShape(std::u16string_view text, char16_t mark, bool& exponent_layout,
               std::size_t& decimals) {
  std::size_t i = 0;
  if (!text.empty() && text[0] == u'-') ++i;
  const std::size_t e = text.find(u'E');
  exponent_layout = e != std::u16string_view::npos;
  const std::u16string_view mantissa = text.substr(i, exponent_layout ? e - i : text.npos);
  FUZZ_CHECK(!mantissa.empty());
  const std::size_t mark_at = mantissa.find(mark);
  decimals = mark_at == std::u16string_view::npos ? 0 : mantissa.size() - mark_at - 1;
  std::u16string significant;
  for (std::size_t k = 0; k < mantissa.size(); ++k) {
    if (k == mark_at) continue;
    FUZZ_CHECK(mantissa[k] >= u'0' && mantissa[k] <= u'9');
    significant += mantissa[k];
  }
  if (exponent_layout) {
    const std::u16string_view exponent = text.substr(e + 1);
    FUZZ_CHECK(!exponent.empty());
    for (char16_t c : exponent) FUZZ_CHECK(c >= u'0' && c <= u'9');
  }
  const std::size_t first = significant.find_first_not_of(u'0');
  if (first == std::u16string::npos) return 0;
  return static_cast<int>(significant.find_last_not_of(u'0') - first + 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 18) return 0;
  core::Number value = 0;
  std::memcpy(&value, data, 10);
  const int precision = ReadInt(data + 10);
  const int digits = ReadInt(data + 14);
  const char16_t mark = size >= 20 ? static_cast<char16_t>(data[18] | data[19] << 8) : u'.';

  const std::u16string text = core::FormatFixed(value, precision, digits, mark);

  if (text == u"INF" || text == u"-INF" || text == u"NAN") {
    FUZZ_CHECK(!IsNormalFinite(data));
    return 0;
  }
  if (!IsPlainMark(mark)) return 0;

  bool exponent_layout = false;
  std::size_t decimals = 0;
  const int significant = CheckShape(text, mark, exponent_layout, decimals);
  const int kept = std::clamp(precision, 2, kMaxPlaces);
  FUZZ_CHECK(significant <= kept);
  if (!exponent_layout)
    FUZZ_CHECK(decimals == static_cast<std::size_t>(std::clamp(digits, 0, kMaxPlaces)));

  core::Number back = 0;
  if (!core::TryParseNumber(text, mark, back)) {
    const core::Number largest = std::numeric_limits<core::Number>::max();
    FUZZ_CHECK(exponent_layout);
    FUZZ_CHECK(std::fabs(value) >= largest * (1 - std::pow(10.0L, 1 - kept)));
    return 0;
  }
  if (!IsNormalFinite(data)) {
    FUZZ_CHECK(back == 0);  // zero, subnormal: written as zero
    return 0;
  }
  // A "-" only for a negative value; a negative value that rounds to zero is
  // written without one.
  FUZZ_CHECK(text[0] != u'-' || std::signbit(value));

  // The text is the value rounded to `kept` significant digits or to the
  // decimals (cut after 18 places), whichever keeps fewer: within one unit of
  // the last decimal place or two of the last kept significant digit.
  const core::Number magnitude = std::fabs(value);
  const auto places = static_cast<core::Number>(std::min(digits, kMaxPlaces));
  const core::Number decimal_unit = std::pow(10.0L, -places);
  const core::Number significant_unit = magnitude * std::pow(10.0L, 1 - kept);
  FUZZ_CHECK(std::fabs(back - value) <= decimal_unit + 2 * significant_unit);
  return 0;
}
