#include "layout/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "core/number_reading.h"
#include "core/number_writing.h"
#include "core/utf8.h"

namespace layout {
namespace {

struct FindRow {
  const char* value;
  bool plain;
  std::size_t begin, size;
  int decimals;
};

TEST(FindPlainNumber, TellsPlainNumbersFromTheRest) {
  const FindRow rows[] = {
      {"142", true, 0, 3, 0},      {"-102", true, 0, 4, 0},   {"0.004", true, 0, 5, 3},
      {"142 ", true, 0, 3, 0},     // a trailing space stays outside the number
      {" \t7\t", true, 2, 1, 0},   {"007", true, 0, 3, 0},    {"-0", true, 0, 2, 0},
      {"23it", false, 0, 0, 0},    {"", false, 0, 0, 0},      {"   ", false, 0, 0, 0},
      {"1e3", false, 0, 0, 0},     {"+5", false, 0, 0, 0},    {".5", false, 0, 0, 0},
      {"5.", false, 0, 0, 0},      {"1,5", false, 0, 0, 0},   {"--1", false, 0, 0, 0},
      {"1 2", false, 0, 0, 0},     {"-", false, 0, 0, 0},     {"\xEF\xBC\x91", false, 0, 0, 0},  // a full-width digit
  };
  for (const FindRow& row : rows) {
    const std::optional<PlainNumber> found = FindPlainNumber(row.value);
    ASSERT_EQ(found.has_value(), row.plain) << '"' << row.value << '"';
    if (!found) continue;
    EXPECT_EQ(found->begin, row.begin) << row.value;
    EXPECT_EQ(found->size, row.size) << row.value;
    EXPECT_EQ(found->decimals, row.decimals) << row.value;
  }
}

// The values of the files are read as the calculator reads them, whatever
// way the reading takes: whole numbers up to 18 digits and beyond, zeros
// with a sign, and decimals.
TEST(PlainNumberIn, ReadsAsTheCalculatorReads) {
  std::vector<std::string> texts = {"0",  "-0",   "007",  "-102", "999999999999999999", "-999999999999999999",
                                    "1000000000000000000", "18446744073709551616", "0.5", "-0.0", "241.25", " 12\t"};
  std::mt19937_64 random(7);
  for (int i = 0; i < 2000; ++i) {
    const int digits = 1 + static_cast<int>(random() % 20);
    std::string text = random() % 2 == 0 ? "-" : "";
    for (int d = 0; d < digits; ++d) text += static_cast<char>('0' + random() % 10);
    if (random() % 4 == 0) text += "." + std::to_string(random() % 1000);
    texts.push_back(text);
  }
  for (const std::string& text : texts) {
    const std::optional<PlainNumber> plain = FindPlainNumber(text);
    ASSERT_TRUE(plain) << text;
    const std::string_view token = std::string_view(text).substr(plain->begin, plain->size);
    long double expected = 0;
    ASSERT_TRUE(core::TryParseNumber(std::u16string(token.begin(), token.end()), u'.', expected)) << text;
    const std::optional<long double> read = PlainNumberIn(text);
    ASSERT_TRUE(read) << text;
    EXPECT_EQ(*read, expected) << text;
    EXPECT_EQ(std::signbit(*read), std::signbit(expected)) << text;
  }
}

struct TextRow {
  long double value;
  int decimals;
  const char* text;
};

TEST(AppendNumberText, KeepsTheDecimalsAndWritesInFull) {
  const TextRow rows[] = {
      {256.8L, 0, "257"},
      {-81.6L, 0, "-82"},
      {12.5L, 0, "13"},        // half away from zero
      {-157.5L, 0, "-158"},
      {26664, 0, "26660"},     // the calculator shows 2.666E4
      {-26664, 0, "-26660"},
      {1.234567e12L, 0, "1235000000000"},
      {0.4L, 0, "0"},
      {-0.4L, 0, "0"},         // rounds to zero: no sign
      {0.4L, 1, "0.4"},
      {241.2L, 1, "241.2"},
      {80, 1, "80.0"},         // the source's decimals are kept
      {0.0030007L, 3, "0.003"},
      {0.00049L, 3, "0.000"},
      {123.456L, 3, "123.500"},  // four significant digits, then zeros
      {-0.0625L, 2, "-0.06"},
      {9999.5L, 1, "10000.0"},
  };
  for (const TextRow& row : rows) {
    std::string text = "x=\"";
    AppendNumberText(text, row.value, row.decimals);
    EXPECT_EQ(text, std::string("x=\"") + row.text) << static_cast<double>(row.value);
  }
}

// With no decimals and fewer than five integer digits the text is the
// calculator's own.
TEST(AppendNumberText, IsTheCalculatorsTextBelowTenThousand) {
  std::mt19937_64 random(11);
  std::uniform_real_distribution<double> values(-9999.49, 9999.49);
  for (int i = 0; i < 20000; ++i) {
    const long double value = values(random);
    std::string text;
    AppendNumberText(text, value, 0);
    EXPECT_EQ(text, core::ToUtf8(core::FormatFixed(value, 4, 0, u'.'))) << static_cast<double>(value);
  }
}

}  // namespace
}  // namespace layout
