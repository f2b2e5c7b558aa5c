#include "core/number_writing.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "core/number_reading.h"
#include "core/utf8.h"

namespace core {
namespace {

std::string Fixed(Number value, int precision, int digits, char16_t mark = u'.') {
  return ToUtf8(FormatFixed(value, precision, digits, mark));
}

Number Read(std::u16string_view text) { return ParseNumber(text, u'.'); }

constexpr Number kInf = std::numeric_limits<Number>::infinity();
constexpr Number kNaN = std::numeric_limits<Number>::quiet_NaN();

struct WritingRow {
  const char* what;
  Number value;
  const char* ratio;   // FormatFixed(value, 4, 3)
  const char* result;  // FormatFixed(value, 4, 0)
};

TEST(NumberWriting, TableWithPrecisionFour) {
  const WritingRow rows[] = {
      {"1024 / 768", 1024.0L / 768.0L, "1.333", "1"},
      {"1280 / 1024", 1280.0L / 1024.0L, "1.250", "1"},
      {"1920 / 1080", 1920.0L / 1080.0L, "1.778", "2"},
      {"800 / 1000", 800.0L / 1000.0L, "0.800", "1"},
      {"1088 / 1024, a tie in the fourth digit", 1088.0L / 1024.0L, "1.063", "1"},
      {"0.0625, a tie in the third decimal", 0.0625L, "0.063", "0"},
      {"0.5", 0.5L, "0.500", "1"},
      {"2.5", 2.5L, "2.500", "3"},
      {"-2.5", -2.5L, "-2.500", "-3"},
      {"-0.5", -0.5L, "-0.500", "-1"},
      {"-0.4", -0.4L, "-0.400", "0"},
      {"-0.0004", -0.0004L, "0.000", "0"},
      {"-0.0005", -0.0005L, "-0.001", "0"},
      // Read from text, this lies just below 0.0005; its 18-digit string
      // 500000000000000000 still rounds up.
      {"0.0005 read from text", Read(u"0.0005"), "0.001", "0"},
      {"zero", 0.0L, "0.000", "0"},
      {"negative zero", -0.0L, "0.000", "0"},
      {"the smallest subnormal", std::numeric_limits<Number>::denorm_min(), "0.000", "0"},
      {"12.3456", 12.3456L, "12.350", "12"},
      {"123.456", 123.456L, "123.500", "123"},
      {"1233.5", 1233.5L, "1234.000", "1234"},
      {"999.95", 999.95L, "1000.000", "1000"},
      {"9999.49", 9999.49L, "9999.000", "9999"},
      {"9999.5", 9999.5L, "1E004", "1E4"},
      {"10000", 10000.0L, "1E004", "1E4"},
      {"10001", 10001.0L, "1E004", "1E4"},
      {"10005", 10005.0L, "1.001E004", "1.001E4"},
      {"12345", 12345.0L, "1.235E004", "1.235E4"},
      {"15000", 15000.0L, "1.5E004", "1.5E4"},
      {"123456.7", 123456.7L, "1.235E005", "1.235E5"},
      {"-12345", -12345.0L, "-1.235E004", "-1.235E4"},
      {"10^20", 1e20L, "1E020", "1E20"},
      // Below 1.0005, but the 18-digit string is 100050000000000000.
      {"read from 1.00049999999999999999", Read(u"1.00049999999999999999"), "1.001", "1"},
      {"read from 1.0004999999999999", Read(u"1.0004999999999999"), "1.000", "1"},
      {"infinity", kInf, "INF", "INF"},
      {"negative infinity", -kInf, "-INF", "-INF"},
      {"NaN", kNaN, "NAN", "NAN"},
      {"negative NaN", -kNaN, "NAN", "NAN"},
  };
  for (const WritingRow& row : rows) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(Fixed(row.value, 4, 3), row.ratio);
    EXPECT_EQ(Fixed(row.value, 4, 0), row.result);
  }
}

TEST(NumberWriting, PrecisionIsClampedToTwoToEighteen) {
  // 123.456 with fewer than two significant digits still keeps two.
  EXPECT_EQ(Fixed(123.456L, 1, 0), Fixed(123.456L, 2, 0));
  EXPECT_EQ(Fixed(123.456L, -7, 0), "1.2E2");
  EXPECT_EQ(Fixed(123.456L, 2, 0), "1.2E2");
  EXPECT_EQ(Fixed(1.0L / 3.0L, 18, 20), "0.333333333333333333");
  EXPECT_EQ(Fixed(1.0L / 3.0L, 19, 20), Fixed(1.0L / 3.0L, 18, 20));
  EXPECT_EQ(Fixed(1.0L / 3.0L, 1000, 20), Fixed(1.0L / 3.0L, 18, 20));
}

TEST(NumberWriting, ExponentIsPaddedToDigitsFromOneToFour) {
  const std::pair<int, const char*> cases[] = {
      {0, "1.235E4"},        {1, "1.235E4"},       {2, "1.235E04"},
      {3, "1.235E004"},      {4, "1.235E0004"},    {5, "1.235E4"},
      {-1, "1.235E4"},
  };
  for (const auto& [digits, text] : cases) {
    SCOPED_TRACE(digits);
    EXPECT_EQ(Fixed(12345.0L, 4, digits), text);
  }
  // A wide exponent is never cut to the padding width.
  EXPECT_EQ(Fixed(1e300L, 4, 2), "1E300");
}

TEST(NumberWriting, FixedLayoutHasExactlyDigitsDecimalsUpToEighteen) {
  EXPECT_EQ(Fixed(0.004L, 4, 3), "0.004");
  EXPECT_EQ(Fixed(0.004L, 4, 5), "0.00400");
  EXPECT_EQ(Fixed(1.5L, 4, 1), "1.5");
  EXPECT_EQ(Fixed(1.5L, 4, 25), "1.500000000000000000");  // 18 places at most
  EXPECT_EQ(Fixed(1e-10L, 4, 25), "0.000000000100000000");
  // Negative decimals keep integer digits + decimals significant digits.
  EXPECT_EQ(Fixed(123.0L, 4, -2), "100");
  EXPECT_EQ(Fixed(7.0L, 4, -1), "10");  // no digit kept: rounds up to a new one
  EXPECT_EQ(Fixed(4.0L, 4, -1), "0");
  EXPECT_EQ(Fixed(7.0L, 4, -2), "0");   // integer digits + decimals < 0
  EXPECT_EQ(Fixed(0.00049L, 4, 3), "0.000");
  EXPECT_EQ(Fixed(12.5L, 4, 0, u','), "13");
  EXPECT_EQ(Fixed(12.5L, 4, 3, u','), "12,500");
  EXPECT_EQ(Fixed(12345.0L, 4, 3, u','), "1,235E004");
}

TEST(NumberWriting, ExtremesNeverFail) {
  EXPECT_EQ(Fixed(LDBL_MAX, 18, 0), "1.18973149535723176E4932");
  EXPECT_EQ(Fixed(-LDBL_MAX, 4, 3), "-1.19E4932");
  EXPECT_EQ(Fixed(LDBL_MIN, 4, 3), "0.000");
  EXPECT_EQ(Fixed(LDBL_MIN, 18, 18), "0.000000000000000000");
  EXPECT_EQ(Fixed(std::nextafter(LDBL_MIN, 0.0L), 4, 3), "0.000");  // largest subnormal
  EXPECT_EQ(Fixed(1e-4931L, 18, 0), "0");
  EXPECT_EQ(Fixed(3.5e-4900L, 4, 3), "0.000");
}

TEST(NumberWriting, EncodingsWithoutTheIntegerBitAreWrittenAsNaN) {
  // The FPU refuses these as operands and its arithmetic gives NaN for them.
  struct Row {
    const char* what;
    std::uint64_t significand;
    std::uint16_t sign_and_exponent;
  };
  const Row rows[] = {
      {"pseudo-infinity", 0, 0x7FFF},
      {"negative pseudo-infinity", 0, 0xFFFF},
      {"pseudo-NaN", 1, 0x7FFF},
      {"unnormal", 0x4000000000000000, 0x3FFF},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Number value;
    std::memcpy(&value, &row.significand, 8);
    std::memcpy(reinterpret_cast<char*>(&value) + 8, &row.sign_and_exponent, 2);
    EXPECT_EQ(Fixed(value, 4, 3), "NAN");
  }
}

TEST(NumberWriting, TextsNearTheTopOfTheRangeMayNotReadBack) {
  // Four significant digits of the largest value round up past it: the text
  // stands for a value beyond the range, and reading it overflows.
  Number back;
  EXPECT_FALSE(TryParseNumber(FormatFixed(LDBL_MAX, 4, 0, u'.'), u'.', back));
  EXPECT_TRUE(TryParseNumber(FormatFixed(LDBL_MAX, 18, 0, u'.'), u'.', back));
  EXPECT_TRUE(TryParseNumber(FormatFixed(1e4932L, 4, 0, u'.'), u'.', back));
}

TEST(NumberWriting, NeighboursOfARoundingBoundary) {
  // Rounding is judged on the 18-digit string, not on the binary value: the
  // neighbours just below these ties still have the digits of the tie.
  EXPECT_EQ(Fixed(std::nextafter(2.5L, 0.0L), 4, 0), "3");
  EXPECT_EQ(Fixed(std::nextafter(9999.5L, 0.0L), 4, 0), "1E4");
  EXPECT_EQ(Fixed(std::nextafter(1.0625L, 0.0L), 4, 3), "1.063");
  // Well below the tie the digits differ and the value rounds down.
  EXPECT_EQ(Fixed(2.4999999999999999L, 4, 0), "2");
  EXPECT_EQ(Fixed(9999.4999999999999L, 4, 0), "9999");

  // With 18 integer digits (and an exponent estimate of 18) the string is the
  // value rounded to an integer, ties to even, before the half-away rounding
  // at 17 digits: ...24.5 becomes ...24 and rounds down, its upper neighbour
  // becomes ...25 and rounds up, ...25.5 becomes ...26.
  const Number tie = 200000000000000024.5L;  // steps of 1/64 here
  EXPECT_EQ(Fixed(tie, 17, 0), "2.0000000000000002E17");
  EXPECT_EQ(Fixed(std::nextafter(tie, 0.0L), 17, 0), "2.0000000000000002E17");
  EXPECT_EQ(Fixed(std::nextafter(tie, 1e18L), 17, 0), "2.0000000000000003E17");
  EXPECT_EQ(Fixed(200000000000000025.5L, 17, 0), "2.0000000000000003E17");
  // Below 2^57 the estimate is one digit short: the value is scaled by 10,
  // rounded, divided by 10 and rounded again, so ...24.5078125 ends as ...24.
  EXPECT_EQ(Fixed(100000000000000024.5078125L, 17, 0), "1.0000000000000002E17");

  // The decimal exponent estimate changes at powers of two and of ten.
  EXPECT_EQ(Fixed(std::nextafter(1000.0L, 0.0L), 4, 3), "1000.000");
  EXPECT_EQ(Fixed(std::nextafter(1024.0L, 0.0L), 4, 3), "1024.000");
  EXPECT_EQ(Fixed(std::nextafter(1e18L, 0.0L), 18, 0), "1E18");
  EXPECT_EQ(Fixed(std::nextafter(1e17L, 0.0L), 18, 0), "100000000000000000");
}

TEST(NumberWriting, DecimalFormOfTypicalValues) {
  const DecimalForm form = ToDecimalForm(-123.4L, 18, 3);
  EXPECT_TRUE(form.negative);
  EXPECT_EQ(form.exponent, 3);
  EXPECT_EQ(std::string(form.digits, form.length), "1234");

  const DecimalForm small = ToDecimalForm(0.004L, 4, 3);
  EXPECT_EQ(small.exponent, -2);
  EXPECT_EQ(std::string(small.digits, small.length), "4");

  const DecimalForm zero = ToDecimalForm(-0.0004L, 4, 3);
  EXPECT_FALSE(zero.negative);
  EXPECT_EQ(zero.length, 0);
  EXPECT_EQ(zero.exponent, 0);
}

TEST(NumberWriting, EveryTextReadsBack) {
  // Normal values from random bit patterns, written with every precision and
  // several counts of decimals: each text is valid number text again.
  std::mt19937_64 random(20261215);
  std::uniform_int_distribution<int> exponent(1, 0x7FFE);
  for (int i = 0; i < 20000; ++i) {
    const std::uint64_t significand = random() | (std::uint64_t{1} << 63);
    const auto sign_exponent = static_cast<std::uint16_t>(exponent(random) | ((i & 1) << 15));
    Number value;
    std::memcpy(&value, &significand, 8);
    std::memcpy(reinterpret_cast<char*>(&value) + 8, &sign_exponent, 2);
    const int precision = 2 + i % 17;
    const int digits = i % 5 == 0 ? 18 : i % 4;
    const std::u16string text = FormatFixed(value, precision, digits, u'.');
    Number back;
    ASSERT_TRUE(TryParseNumber(text, u'.', back)) << ToUtf8(text);
  }
}

}  // namespace
}  // namespace core
