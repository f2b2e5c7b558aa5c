// Reading number text: any UTF-16 text with any decimal mark must be read
// without a crash, and the three reading operations must agree.
//
// Input: two bytes of mark (little-endian), then the text as UTF-16 units.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "core/number_reading.h"
#include "fuzz/fuzz_check.h"

namespace {

// The sign of a valid text: the first character after the leading blanks.
bool StartsNegative(std::u16string_view text) {
  const std::size_t first = text.find_first_not_of(u' ');
  return first != std::u16string_view::npos && text[first] == u'-';
}

bool EndsWith(std::string_view text, std::string_view tail) {
  return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const auto mark = static_cast<char16_t>(data[0] | data[1] << 8);
  std::u16string text((size - 2) / 2, u'\0');
  std::memcpy(text.data(), data + 2, text.size() * sizeof(char16_t));

  core::Number value = 0;
  const bool valid = core::TryParseNumber(text, mark, value);
  if (valid) {
    // The reading never delivers an infinity or a NaN: an overflow is invalid.
    FUZZ_CHECK(std::isfinite(value));
    FUZZ_CHECK(std::signbit(value) == StartsNegative(text));
  }

  FUZZ_CHECK(core::IsNonZeroNumber(text, mark) == (valid && value != 0));

  try {
    const core::Number parsed = core::ParseNumber(text, mark);
    FUZZ_CHECK(valid);
    FUZZ_CHECK(std::memcmp(&parsed, &value, 10) == 0);  // the same 80 bits
  } catch (const core::ConversionError& error) {
    FUZZ_CHECK(!valid);
    // what() ends at the first NUL of the text, if it has one.
    const std::string_view message = error.what();
    FUZZ_CHECK(message.starts_with('\''));
    FUZZ_CHECK(text.find(u'\0') != text.npos ||
               EndsWith(message, "' is not a valid floating point value"));
  }
  return 0;
}
