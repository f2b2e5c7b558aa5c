#include "core/number_reading.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <optional>
#include <random>
#include <string>

#include "core/power_of_ten.h"
#include "core/utf8.h"

namespace core {
namespace {

std::optional<Number> Read(std::u16string_view text, char16_t mark = u'.') {
  Number value;
  if (!TryParseNumber(text, mark, value)) return std::nullopt;
  return value;
}

struct ReadingRow {
  std::u16string text;
  std::optional<Number> value;  // nullopt: the text is invalid
  bool non_zero;
};

void ExpectRow(const ReadingRow& row, char16_t mark) {
  SCOPED_TRACE("text \"" + ToUtf8(row.text) + "\"");
  const std::optional<Number> got = Read(row.text, mark);
  ASSERT_EQ(got.has_value(), row.value.has_value());
  if (row.value) {
    EXPECT_EQ(*got, *row.value);
    EXPECT_EQ(std::signbit(*got), std::signbit(*row.value));
  }
  EXPECT_EQ(IsNonZeroNumber(row.text, mark), row.non_zero);
}

constexpr std::nullopt_t kInvalid = std::nullopt;

TEST(NumberReading, TableWithFullStop) {
  const ReadingRow rows[] = {
      {u"100", 100.0L, true},
      {u" 100 ", 100.0L, true},
      {u"\t100", kInvalid, false},  // only the space is a blank
      {u"-12.5", -12.5L, true},
      {u"+7", 7.0L, true},
      {u".5", 0.5L, true},
      {u"5.", 5.0L, true},
      {u".", 0.0L, false},
      {u"-.", -0.0L, false},
      {u"0", 0.0L, false},
      {u"0.000", 0.0L, false},
      {u"-0", -0.0L, false},
      {u"", kInvalid, false},
      {u" ", kInvalid, false},
      {u"+", kInvalid, false},
      {u"-", kInvalid, false},
      {u"1,5", kInvalid, false},
      {u"1 000", kInvalid, false},
      {u"1.5.3", kInvalid, false},
      {u"12abc", kInvalid, false},
      {u"0x10", kInvalid, false},
      {u"INF", kInvalid, false},
      {u"NAN", kInvalid, false},
      {u"--1", kInvalid, false},
      {u"+-1", kInvalid, false},
      {u"- 1", kInvalid, false},
      {u"1e3", 1000.0L, true},
      {u"1E+3", 1000.0L, true},
      {u"1e-3", 0.001L, true},
      {u"1e", 1.0L, true},
      {u"1e+", 1.0L, true},
      {u"1e-", 1.0L, true},
      {u"e5", kInvalid, false},
      {u".e5", 0.0L, false},
      {u"1.235E004", 12350.0L, true},
      {u"1e5000", kInvalid, false},  // the fourth exponent digit is left over
      {u"1e4933", kInvalid, false},  // beyond the extended range
      {u"1e-4951", 0.0L, false},     // below the smallest subnormal
  };
  for (const ReadingRow& row : rows) ExpectRow(row, u'.');
}

TEST(NumberReading, NonAsciiAndOtherWhiteSpaceAreInvalid) {
  const std::u16string texts[] = {u"\u00A0100", u"100\u00A0", u"１００",   u"1\u202F000",
                                  u"100\n",     u"1\u0435",   std::u16string(u"1\0", 2)};
  for (const std::u16string& text : texts) {
    SCOPED_TRACE(ToUtf8(text));
    EXPECT_FALSE(Read(text).has_value());
  }
}

TEST(NumberReading, ExponentStopsAtFiveHundred) {
  // Leading zeros do not count against the limit; the digits are read one by
  // one until the value reaches 500, and what follows is left over.
  EXPECT_EQ(Read(u"1e500"), Read(u"1e0500"));
  EXPECT_EQ(Read(u"1e500"), ScaleByPowerOfTen(1, 500));
  EXPECT_EQ(Read(u"1e499"), ScaleByPowerOfTen(1, 499));
  EXPECT_EQ(Read(u"1e-4999"), 0.0L);  // 499 then 4999: still read
  EXPECT_FALSE(Read(u"1e49999").has_value());
  EXPECT_FALSE(Read(u"1e50000").has_value());
}

TEST(NumberReading, ExtremeMagnitudes) {
  const std::optional<Number> huge = Read(u"1e4932");
  ASSERT_TRUE(huge.has_value());
  EXPECT_GT(*huge, 1e4931L);
  EXPECT_TRUE(std::isfinite(*huge));
  EXPECT_TRUE(IsNonZeroNumber(u"1e4932", u'.'));

  const std::optional<Number> subnormal = Read(u"1e-4940");
  ASSERT_TRUE(subnormal.has_value());
  EXPECT_GT(*subnormal, 0.0L);
  EXPECT_LT(*subnormal, LDBL_MIN);
  EXPECT_TRUE(IsNonZeroNumber(u"1e-4940", u'.'));

  // Near the largest finite value the digits and the three scalings each
  // round; a little further up the reading overflows.
  EXPECT_TRUE(Read(u"1.189731495357231765e4932").has_value());
  EXPECT_FALSE(Read(u"1.19e4932").has_value());
}

TEST(NumberReading, OverflowWhileAccumulatingDigitsIsInvalid) {
  const std::u16string digits(5000, u'9');
  EXPECT_FALSE(Read(digits).has_value());
  // The same digits as a fraction overflow the accumulator too, although the
  // value they stand for is below one: overflow anywhere makes the text invalid.
  EXPECT_FALSE(Read(u"." + digits).has_value());
  // Many fraction digits that stay small scale to zero and are valid.
  EXPECT_EQ(Read(u"0." + std::u16string(6000, u'0') + u"1"), 0.0L);
}

TEST(NumberReading, AccumulatesWithARoundingAtEveryDigit) {
  // 2^64 + 1 cannot be held: the accumulator rounds, digit by digit, and the
  // result is the rounded sum, not the correctly rounded value of the text.
  EXPECT_EQ(*Read(u"18446744073709551617"), 18446744073709551616.0L);
  // 19 digits are exact.
  EXPECT_EQ(*Read(u"9999999999999999999"), 9999999999999999999.0L);
  // The reading divides by 10^(f) from the table: 0.1 is 1 / 10, one rounding.
  EXPECT_EQ(*Read(u"0.1"), 1.0L / 10.0L);
  EXPECT_EQ(*Read(u"1e-40"), 1.0L / 1e8L / 0x9.dc5ada82b70b59ep+103L);
}

TEST(NumberReading, AgreesWithDigitByDigitExtendedArithmetic) {
  // The rule written out plainly: every digit through acc × 10 + digit in
  // extended precision, then one scaling. Long mantissas cross the point where
  // the accumulation stops being exact (19 digits, 2^64).
  std::mt19937 random(7);
  for (int i = 0; i < 20000; ++i) {
    const int length = 1 + i % 40;
    const int point = static_cast<int>(random() % (length + 1));
    std::u16string text;
    Number acc = 0;
    for (int k = 0; k < length; ++k) {
      if (k == point) text += u'.';
      const int digit = static_cast<int>(random() % 10);
      text += static_cast<char16_t>(u'0' + digit);
      acc = acc * 10 + digit;
    }
    const Number expected = ScaleByPowerOfTen(acc, -(length - point));
    SCOPED_TRACE(ToUtf8(text));
    ASSERT_EQ(Read(text), expected);
  }
}

TEST(NumberReading, CommaAsDecimalMark) {
  const ReadingRow rows[] = {
      {u"1,5", 1.5L, true},
      {u"-12,5", -12.5L, true},
      {u",5", 0.5L, true},
      {u"1.5", kInvalid, false},
      {u"1,235E004", 12350.0L, true},
  };
  for (const ReadingRow& row : rows) ExpectRow(row, u',');
}

TEST(NumberReading, ParseNumberNamesTheTextExactlyAsGiven) {
  EXPECT_EQ(ParseNumber(u" 2.5 ", u'.'), 2.5L);
  const std::pair<std::u16string_view, const char*> cases[] = {
      {u"12,5", "'12,5' is not a valid floating point value"},
      {u" abc ", "' abc ' is not a valid floating point value"},
      {u"", "'' is not a valid floating point value"},
      {u"Ширина", "'Ширина' is not a valid floating point value"},
  };
  for (const auto& [text, message] : cases) {
    try {
      ParseNumber(text, u'.');
      ADD_FAILURE() << "no error for " << message;
    } catch (const ConversionError& error) {
      EXPECT_STREQ(error.what(), message);
    }
  }
}

}  // namespace
}  // namespace core
