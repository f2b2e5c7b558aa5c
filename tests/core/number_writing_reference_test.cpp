// core's writer against the plain reference in testing/: whole texts and the
// decimal forms, compared exactly.

#include <gtest/gtest.h>
#include <mpfr.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "core/number_writing.h"
#include "core/utf8.h"
#include "testing/writing_reference.h"

namespace core {
namespace {

static_assert(std::numeric_limits<Number>::digits == 64, "the reference models 80-bit arithmetic");

constexpr char16_t kMarks[] = {u'.', u','};

Number FromBits(std::uint64_t significand, std::uint16_t sign_and_exponent) {
  Number value = 0;
  std::memcpy(&value, &significand, 8);
  std::memcpy(reinterpret_cast<char*>(&value) + 8, &sign_and_exponent, 2);
  return value;
}

std::string Describe(Number value) {
  char text[64];
  std::snprintf(text, sizeof text, "%La (%.21Lg)", value, value);
  return text;
}

std::string FormText(const DecimalForm& form) {
  switch (form.kind) {
    case DecimalForm::Kind::NaN:
      return "NaN";
    case DecimalForm::Kind::Infinity:
      return form.negative ? "-Inf" : "+Inf";
    case DecimalForm::Kind::Finite:
      break;
  }
  return (form.negative ? "-0." : "+0.") + std::string(form.digits, form.length) + "e" +
         std::to_string(form.exponent);
}

std::string FormText(const reference::Decimal& form) {
  switch (form.kind) {
    case reference::Decimal::Kind::NaN:
      return "NaN";
    case reference::Decimal::Kind::Infinity:
      return form.negative ? "-Inf" : "+Inf";
    case reference::Decimal::Kind::Finite:
      break;
  }
  return (form.negative ? "-0." : "+0.") + form.digits + "e" + std::to_string(form.exponent);
}

// Compares one value under every given precision and count of decimals and
// reports each disagreement, up to a limit that keeps a broken build readable.
class Comparison {
 public:
  void Value(Number value, const std::vector<int>& precisions, const std::vector<int>& decimals,
             char16_t mark = u'.') {
    const reference::Writer expected(value);
    for (int precision : precisions) {
      for (int digits : decimals) {
        const std::string form = FormText(ToDecimalForm(value, precision, digits));
        const std::string want_form = FormText(expected.Form(precision, digits));
        const std::u16string text = FormatFixed(value, precision, digits, mark);
        const std::u16string want_text = expected.Text(precision, digits, mark);
        if (form == want_form && text == want_text) continue;
        if (++failures_ <= kReported)
          ADD_FAILURE() << Describe(value) << " precision " << precision << " digits " << digits
                        << ": core \"" << ToUtf8(text) << "\" " << form << ", reference \""
                        << ToUtf8(want_text) << "\" " << want_form;
      }
    }
  }

 private:
  static constexpr int kReported = 20;
  int failures_ = 0;
};

std::vector<int> Range(int first, int last) {
  std::vector<int> values;
  for (int i = first; i <= last; ++i) values.push_back(i);
  return values;
}

const std::vector<int> kPrecisions = Range(2, 18);
const std::vector<int> kDecimals = Range(0, 18);
// Outside the usual ranges: precision is clamped to 2–18, decimals are cut at
// 18 places, and negative decimals keep fewer digits than the integer part.
const std::vector<int> kOddPrecisions = {std::numeric_limits<int>::min(), -3, 0, 1, 19, 1000};
const std::vector<int> kOddDecimals = {std::numeric_limits<int>::min(), -40, -5, -1, 19, 25,
                                       std::numeric_limits<int>::max()};

// The extended value nearest 10^e, ties to even.
Number NearestPowerOfTen(long e) {
  mpfr_t x;
  mpfr_init2(x, 64);
  mpfr_set_ui(x, 10, MPFR_RNDN);
  mpfr_pow_si(x, x, e, MPFR_RNDN);
  const Number value = mpfr_get_ld(x, MPFR_RNDN);
  mpfr_clear(x);
  return value;
}

void CompareWithNeighbours(Comparison& comparison, Number value) {
  for (Number v : {std::nextafter(value, Number{0}), value,
                   std::nextafter(value, std::numeric_limits<Number>::infinity())}) {
    comparison.Value(v, kPrecisions, kDecimals);
    comparison.Value(-v, kPrecisions, {0, 3});
  }
}

TEST(WritingReference, RandomNormalValuesWhereTheDigitsShow) {
  // Binary exponents -64 to 66: values from about 5e-20 to 1.5e20, where the
  // fixed layout, the decimals and the kept digits all matter.
  std::mt19937_64 random(20261215);
  std::uniform_int_distribution<int> exponent(16383 - 64, 16383 + 66);
  Comparison comparison;
  for (int i = 0; i < 20000; ++i) {
    const std::uint64_t significand = random() | (std::uint64_t{1} << 63);
    const auto sign = static_cast<std::uint16_t>((random() & 1) << 15);
    comparison.Value(FromBits(significand, static_cast<std::uint16_t>(exponent(random) | sign)),
                     kPrecisions, kDecimals);
  }
}

TEST(WritingReference, RandomNormalValuesOverTheWholeRange) {
  // Mostly the exponent layout (huge values) and zero (tiny ones); the scaling
  // uses all three factors of the power table here.
  std::mt19937_64 random(4932);
  std::uniform_int_distribution<int> exponent(1, 0x7FFE);
  Comparison comparison;
  for (int i = 0; i < 10000; ++i) {
    const std::uint64_t significand = random() | (std::uint64_t{1} << 63);
    const auto sign = static_cast<std::uint16_t>((random() & 1) << 15);
    comparison.Value(FromBits(significand, static_cast<std::uint16_t>(exponent(random) | sign)),
                     kPrecisions, kDecimals);
  }
}

TEST(WritingReference, RandomEncodingsThatAreNotNormalNumbers) {
  // Zero and subnormals (exponent field 0, with or without the integer bit),
  // infinities, NaNs, and encodings without the integer bit that the FPU
  // refuses as operands (unnormals, pseudo-infinity, pseudo-NaNs).
  std::mt19937_64 random(16383);
  Comparison comparison;
  const std::uint16_t exponents[] = {0, 0x7FFF, 1, 0x3FFF, 0x7FFE};
  for (int i = 0; i < 2000; ++i) {
    const std::uint16_t exponent = exponents[i % 5];
    std::uint64_t significand = random();
    if (exponent != 0 && exponent != 0x7FFF) significand &= ~(std::uint64_t{1} << 63);
    if (i % 7 == 0) significand &= std::uint64_t{1} << 63;  // the infinities and zeros
    const auto sign = static_cast<std::uint16_t>((random() & 1) << 15);
    comparison.Value(FromBits(significand, exponent | sign), kPrecisions, kDecimals);
  }
}

TEST(WritingReference, PrecisionAndDecimalsOutsideTheirRanges) {
  Comparison comparison;
  for (Number v : {12345.678L, 0.00123456L, 7.0L, 5.0L, 999.5L, 1e300L, -4.5e-20L, 0.0L})
    for (char16_t mark : kMarks) {
      comparison.Value(v, kOddPrecisions, kDecimals, mark);
      comparison.Value(v, kPrecisions, kOddDecimals, mark);
      comparison.Value(v, kOddPrecisions, kOddDecimals, mark);
    }
}

TEST(WritingReference, BoundariesOfTheFastPaths) {
  struct Row {
    const char* why;
    Number value;
  };
  const Row rows[] = {
      // The kept digits come from the first nine digits of the 18-digit string
      // (32 bits) up to nine kept digits, from all 18 beyond: rounding at the
      // ninth and tenth digit, with carries running through all kept digits.
      {"tie at the 10th digit", 123456789.5L},
      {"carry through nine 9s", 999999999.5L},
      {"tie at the 11th digit", 1234567890.5L},
      {"carry through ten 9s", 9999999999.5L},
      {"nine 9s after the mark", 0.9999999995L},
      {"2^32 - 2", 4294967294.0L},
      {"2^32 - 1", 4294967295.0L},
      {"2^32 - 0.5", 4294967295.5L},
      {"2^32", 4294967296.0L},
      {"2^32 + 1", 4294967297.0L},
      {"2^32 + 2", 4294967298.0L},
      {"2^32 / 10^9", 4.294967296L},
      // The rounding to an integer takes a shortcut from 2^63 on, where the
      // format has no fraction bits left.
      {"2^63 - 1", 9223372036854775807.0L},
      {"2^63 - 0.5", 9223372036854775807.5L},
      {"2^63", 0x1p63L},
      {"2^63 + 1", 9223372036854775809.0L},
      {"2^63 / 10", 922337203685477580.8L},
      {"2^64 - 1", 18446744073709551615.0L},
      {"2^64", 0x1p64L},
      {"2^64 + 2", 18446744073709551618.0L},
      // The 18-digit string must stay below 10^18: one digit too many is
      // divided by ten and rounded again.
      {"10^18 - 1", 999999999999999999.0L},
      {"10^18 - 0.5", 999999999999999999.5L},
      {"10^18", 1e18L},
      {"10^18 + 1", 1000000000000000001.0L},
      {"10^19 - 2", 9999999999999999998.0L},
      {"10^19", 1e19L},
      {"10^17 - 0.5", 99999999999999999.5L},
      {"10^17", 1e17L},
      // Ties, exact in binary, at the digit that decides the rounding.
      {"0.5", 0.5L},
      {"2.5", 2.5L},
      {"9.5", 9.5L},
      {"99.5", 99.5L},
      {"999.5", 999.5L},
      {"9999.5: the exponent layout with four digits", 9999.5L},
      {"99999.5", 99999.5L},
      {"0.0625", 0.0625L},
      {"1088 / 1024", 1.0625L},
      {"12.5", 12.5L},
      {"0.125", 0.125L},
      {"2^-20", 0x1p-20L},
      {"5 in the first digit", 5.0L},
      {"50000", 50000.0L},
      {"0.05", 0.05L},
      // The exponent estimate is one too high just above 2^-681: the 18-digit
      // string then starts with "0".
      {"2^-681", 0x1p-681L},
      {"2^-16374", 0x1p-16374L},
      // The ends of the range.
      {"largest", LDBL_MAX},
      {"smallest normal", LDBL_MIN},
  };
  Comparison comparison;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.why);
    CompareWithNeighbours(comparison, row.value);
    for (char16_t mark : kMarks) comparison.Value(row.value, kOddPrecisions, kOddDecimals, mark);
  }
  // Ties n + 0.5 from 0.5 to 10^17 - 0.5, and 2^-j, whose last digit is a 5.
  for (Number n = 0; n < 1e17L; n = n * 10 + 9) CompareWithNeighbours(comparison, n + 0.5L);
  for (int j = 1; j <= 64; ++j) CompareWithNeighbours(comparison, std::ldexp(1.0L, -j));
}

TEST(WritingReference, NeighboursOfEveryPowerOfTen) {
  // The exponent estimate and the 18-digit string change at each power of ten;
  // the powers from 10^-4931 to 10^4932 and their nearest neighbours.
  Comparison comparison;
  for (long e = -4931; e <= 4932; ++e) {
    const Number power = NearestPowerOfTen(e);
    SCOPED_TRACE(e);
    const bool digits_show = e >= -20 && e <= 20;
    for (Number v : {std::nextafter(power, Number{0}), power,
                     std::nextafter(power, std::numeric_limits<Number>::infinity())})
      comparison.Value(v, kPrecisions, digits_show ? kDecimals : std::vector<int>{0, 3});
  }
}

// The 18-digit string of the rule against the value's exact decimal expansion
// rounded to 18 digits: the table scaling rounds up to four times, so the two
// may differ in the last digit, never by more than one unit.
TEST(WritingReference, TheRawDigitsStayWithinOneUnitOfTheExactExpansion) {
  std::mt19937_64 random(18);
  std::uniform_int_distribution<int> exponent(1, 0x7FFE);
  int differing = 0;
  for (int i = 0; i < 20000; ++i) {
    const Number value = FromBits(random() | (std::uint64_t{1} << 63),
                                  static_cast<std::uint16_t>(exponent(random)));
    const reference::RawDigits raw = reference::RawDigitsOf(value);

    mpfr_t exact, rule, unit;
    mpfr_inits2(256, exact, rule, unit, static_cast<mpfr_ptr>(nullptr));
    mpfr_set_ld(exact, value, MPFR_RNDN);
    // Both as decimal significands scaled to the rule's exponent:
    // exact × 10^(18 - E) against the integer R.
    mpfr_set_str(rule, raw.digits.c_str(), 10, MPFR_RNDN);
    mpfr_set_si(unit, 10, MPFR_RNDN);
    mpfr_pow_si(unit, unit, 18 - raw.exponent, MPFR_RNDN);  // inexact below 1: 256 bits suffice
    mpfr_mul(exact, exact, unit, MPFR_RNDN);
    mpfr_sub(exact, exact, rule, MPFR_RNDN);
    const double distance = std::fabs(mpfr_get_d(exact, MPFR_RNDN));
    mpfr_clears(exact, rule, unit, static_cast<mpfr_ptr>(nullptr));

    ASSERT_LT(distance, 1.5) << Describe(value) << " R " << raw.digits << " E " << raw.exponent;
    if (distance > 0.5) ++differing;
  }
  // Exact decimal arithmetic alone would not give the rule's digits.
  EXPECT_GT(differing, 0);
}

}  // namespace
}  // namespace core
