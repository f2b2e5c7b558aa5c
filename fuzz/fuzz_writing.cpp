// Writing number text: every 80-bit bit pattern (unnormals, pseudo-NaNs,
// subnormals included) with any precision, count of decimals and decimal mark
// is written exactly as the plain reference writes it, and every text other
// than "INF", "-INF" and "NAN" reads back. The one exception to reading back: a
// value so close to the largest extended number that rounding to the digits
// the text keeps carries it past (the largest value itself is written
// "1.19E4932" with four digits, "1.2E4932" with two); that text reads as an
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
#include "testing/writing_reference.h"

namespace {

// A mark that is itself a character of number text makes texts ambiguous ("1-5"
// with "-" as the mark); no regional setting uses one, so the read-back is not
// required of it.
bool IsPlainMark(char16_t mark) {
  return std::u16string_view(u"0123456789+-Ee ").find(mark) == std::u16string_view::npos;
}

int ReadInt(const std::uint8_t* data) {
  std::int32_t n;
  std::memcpy(&n, data, sizeof n);
  return n;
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
  FUZZ_CHECK(text == reference::FormatFixed(value, precision, digits, mark));

  if (text == u"INF" || text == u"-INF" || text == u"NAN" || !IsPlainMark(mark)) return 0;
  core::Number back = 0;
  if (!core::TryParseNumber(text, mark, back)) {
    // The digits kept are those the text shows: fewer decimals can keep
    // fewer than the precision asks ("1.2E4932").
    const core::Number largest = std::numeric_limits<core::Number>::max();
    const std::size_t exponent = text.find(u'E');
    FUZZ_CHECK(exponent != std::u16string::npos);
    const auto kept = std::count_if(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(exponent),
                                    [](char16_t c) { return c >= u'0' && c <= u'9'; });
    FUZZ_CHECK(std::fabs(value) >= largest * (1 - std::pow(10.0L, 1 - static_cast<int>(kept))));
  }
  return 0;
}
