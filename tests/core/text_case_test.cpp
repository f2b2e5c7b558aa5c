#include "core/text_case.h"

#include <gtest/gtest.h>

#include <optional>
#include <ranges>
#include <string>
#include <vector>

namespace core {
namespace {

TEST(TextCase, EqualIgnoringCaseAcrossScripts) {
  const std::pair<std::u16string_view, std::u16string_view> equal[] = {
      {u"1e2", u"1E2"},
      {u"Ширина", u"шИРИНА"},
      {u"ЁЖИК", u"ёжик"},      // Ё lies outside А–Я
      {u"Ґанок", u"ґАНОК"},    // Ukrainian, in the alternating block
      {u"ÄÖÜ", u"äöü"},
      {u"ΣΟΦΙΑ", u"σοφια"},
      {u"ŁÓDŹ", u"łódź"},
      {u"ＡＢＣ", u"ａｂｃ"},
  };
  for (const auto& [a, b] : equal) EXPECT_TRUE(EqualsIgnoringCase(a, b));

  const std::pair<std::u16string_view, std::u16string_view> different[] = {
      {u"100", u" 100"}, {u"100", u"0100"}, {u"е", u"e"},  // Cyrillic е vs Latin e
      {u"х", u"x"},      {u"abc", u"abcd"},
  };
  for (const auto& [a, b] : different) EXPECT_FALSE(EqualsIgnoringCase(a, b));
}

TEST(TextCase, StartsWithIgnoringCase) {
  EXPECT_TRUE(StartsWithIgnoringCase(u"1024", u"1"));
  EXPECT_TRUE(StartsWithIgnoringCase(u"1024", u""));
  EXPECT_TRUE(StartsWithIgnoringCase(u"Высота", u"вЫс"));
  EXPECT_FALSE(StartsWithIgnoringCase(u"1024", u"10240"));
  EXPECT_FALSE(StartsWithIgnoringCase(u"1024", u"2"));
}

TEST(TextCase, FindEqualIgnoringCaseGivesTheFirstWholeMatch) {
  const std::vector<std::u16string> choices = {u"1e2", u"Ширина", u"1E2", u"100"};
  const std::pair<std::u16string_view, std::optional<std::size_t>> rows[] = {
      {u"1E2", 0},             // the first of two entries that match
      {u"шИРИНА", 1},
      {u"100", 3},
      {u"10", std::nullopt},   // a prefix is not the whole entry
      {u"1000", std::nullopt},
      {u" 100", std::nullopt},
      {u"", std::nullopt},
  };
  for (const auto& [text, position] : rows) EXPECT_EQ(FindEqualIgnoringCase(choices, text), position);
  EXPECT_EQ(FindEqualIgnoringCase(std::vector<std::u16string>{}, u"100"), std::nullopt);

  // Any range of texts: here views made on the fly.
  const std::u16string_view list[] = {u"Высота", u"Ширина"};
  EXPECT_EQ(FindEqualIgnoringCase(list | std::views::reverse, u"ВЫСОТА"), 1u);
}

}  // namespace
}  // namespace core
