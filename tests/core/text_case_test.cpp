#include "core/text_case.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace core
