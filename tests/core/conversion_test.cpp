#include "core/conversion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "core/number_reading.h"
#include "core/number_writing.h"

namespace core {
namespace {

// The shown values are computed without making the text; the reference makes
// it and reads it back, as the window does.
Number ReadBackOfText(Number value, int decimals) {
  Number read;
  if (!TryParseNumber(FormatFixed(value, 4, decimals, u'.'), u'.', read)) throw FloatingPointOverflow();
  return read;
}

void ExpectSameAsText(Number value) {
  for (const int decimals : {0, 3}) {
    const Number reference = ReadBackOfText(value, decimals);
    const Number shown = decimals == 0 ? ShownResult(value) : ShownRatio(value);
    // Bit for bit: the sign of zero counts too.
    EXPECT_TRUE(shown == reference && std::signbit(shown) == std::signbit(reference))
        << static_cast<double>(value) << " with " << decimals << " decimals: " << static_cast<double>(shown)
        << " against " << static_cast<double>(reference);
  }
}

TEST(ShownValue, BoundariesOfTheLayouts) {
  const Number rows[] = {
      0.0L, 0.4999L, 0.5L, -0.5L, 1.0L, 12.5L, -157.5L, 9999.0L,
      9999.4999L,  // the largest value still shown in fixed layout
      9999.5L,     // "1.000E4": the exponent layout begins
      26664.0L,    // "2.666E4", read back as 26660
      -26664.0L, 1.0e9L, 1.23456e27L,  // 10^27 is the last exact power of ten
      1.23456e28L, 4.5e300L, 1.0e-4L, 0.00049L, 0.0005L, 12.3456L, 1366.0L / 1024.0L,
      0x1.fffffffffffffffep16383L,  // the largest extended value: shown beyond the range
  };
  for (const Number value : rows) {
    if (value == 0x1.fffffffffffffffep16383L) {
      EXPECT_THROW(ShownResult(value), FloatingPointOverflow);
      continue;
    }
    ExpectSameAsText(value);
    ExpectSameAsText(std::nextafter(value, 1e4000L));
    ExpectSameAsText(std::nextafter(value, -1e4000L));
  }
}

TEST(ShownValue, AgreesWithTheTextOnRandomMagnitudes) {
  std::mt19937_64 random(20261215);
  std::uniform_real_distribution<double> exponent(-12, 40);
  std::uniform_real_distribution<double> mantissa(1, 10);
  for (int i = 0; i < 20000; ++i) {
    const Number value = static_cast<Number>(mantissa(random)) * std::pow(10.0L, std::floor(exponent(random)));
    ExpectSameAsText(i % 2 ? value : -value);
  }
}

struct ResultRow {
  const char* what;
  Number source, w0, h0, w1, h1;
  Number lengths[4];      // X, Y, X(y), Y(x) as shown
  Number coordinates[4];  // X, Y, X(y), Y(x) as shown
};

// The window's own examples, read as numbers.
TEST(ConversionResult, MatchesTheWindowsExamples) {
  const ResultRow rows[] = {
      {"start-up", 100, 1024, 768, 1280, 1024, {80, 75, 107, 94}, {182, 171, 73, 118}},
      {"height factor read back as 1.333", 3000, 1024, 768, 1280, 1024, {2400, 2251, 3199, 2814},
       {2502, 2346, 3165, 2837}},
      {"shrinking: halves away from zero", 10, 1280, 1024, 1024, 768, {13, 13, 10, 10}, {-147, -157, 49, -23}},
      {"Y(x) from 1.876E4 read back", 9999, 1920, 1080, 720, 576, {26660, 18760, 14210, 7035},
       {25070, 18290, 13810, 7195}},
  };
  const Column columns[] = {Column::X, Column::Y, Column::XofY, Column::YofX};
  for (const ResultRow& row : rows) {
    const Conversion c = ConversionBetween(row.w0, row.h0, row.w1, row.h1, false);
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(ShownResult(Result(c, Row::Length, columns[i], row.source)), row.lengths[i]) << row.what << " length " << i;
      EXPECT_EQ(ShownResult(Result(c, Row::Coordinate, columns[i], row.source)), row.coordinates[i])
          << row.what << " coordinate " << i;
    }
  }
}

TEST(ConversionResult, ExactFactorsAreThePlainQuotients) {
  const Conversion shown = ConversionBetween(1024, 768, 1366, 768, false);
  const Conversion exact = ConversionBetween(1024, 768, 1366, 768, true);
  EXPECT_EQ(shown.kx, ReadBackOfText(1.334L, 3));
  EXPECT_EQ(exact.kx, 1366.0L / 1024.0L);
  // 1336 / 1.334 = 1001.4993 but 1336 / 1.333984375 = 1001.5110.
  EXPECT_EQ(ShownResult(Result(shown, Row::Length, Column::X, 1336)), 1001);
  EXPECT_EQ(ShownResult(Result(exact, Row::Length, Column::X, 1336)), 1002);
}

TEST(ConversionResult, OverflowsLikeTheWindow) {
  // Both widths 7e38: the factor is 1.000 but the centre leaves the float range.
  const Conversion wide = ConversionBetween(7e38L, 768, 7e38L, 1024, false);
  EXPECT_EQ(ShownResult(Result(wide, Row::Length, Column::X, 100)), 100);
  EXPECT_THROW(Result(wide, Row::Coordinate, Column::X, 100), FloatingPointOverflow);
  EXPECT_THROW(Result(wide, Row::Coordinate, Column::XofY, 100), FloatingPointOverflow);
  // A length beyond the extended range.
  const Conversion shrink = ConversionBetween(1024, 768, 1, 768, false);
  EXPECT_THROW(Result(shrink, Row::Length, Column::X, 1e4931L), FloatingPointOverflow);
}

}  // namespace
}  // namespace core
