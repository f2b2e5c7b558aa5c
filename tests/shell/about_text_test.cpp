// The About window's fixed text: the places where the text is easy to spoil.
#include <gtest/gtest.h>

#include <algorithm>

#include "shell/about_text.h"

namespace {

using shell::kAboutLines;

TEST(AboutText, SeparatorsAndEmptyLines) {
  // The line numbers in this test and the next count from 1, hence `line - 1` as the index.
  const std::u16string separator(66, u'=');
  for (std::size_t line : {1, 4, 48, 51}) EXPECT_EQ(kAboutLines[line - 1], separator) << line;
  for (std::size_t line : {5, 7, 9, 17, 19, 27, 28, 30, 47}) EXPECT_TRUE(kAboutLines[line - 1].empty()) << line;
}

TEST(AboutText, TrailingSpacesAreKept) {
  // Each line is compared with this list, so a trailing space gained elsewhere fails just as a
  // lost one does.
  const std::size_t with_space[] = {2, 23, 25, 32, 34, 36, 37, 39, 40, 43, 45};
  for (std::size_t line = 1; line <= kAboutLines.size(); ++line) {
    const std::u16string_view text = kAboutLines[line - 1];
    // `back()` on an empty view is undefined, so emptiness is tested first.
    const bool ends_with_space = !text.empty() && text.back() == u' ';
    const bool expected = std::find(std::begin(with_space), std::end(with_space), line) != std::end(with_space);
    EXPECT_EQ(ends_with_space, expected) << line;
  }
}

TEST(AboutText, RunsOfSpacesAndTheCyrillicHa) {
  EXPECT_NE(kAboutLines[12].find(u"оригинала      - X Y ;"), std::u16string_view::npos);
  EXPECT_NE(kAboutLines[24].find(u"Y(x), и  \"x\""), std::u16string_view::npos);
  EXPECT_NE(kAboutLines[33].find(u"16\u044510 или 16\u04459"), std::u16string_view::npos);
  EXPECT_NE(kAboutLines[44].find(u"5\u04454 и 4\u04453"), std::u16string_view::npos);
  for (std::u16string_view line : kAboutLines) EXPECT_EQ(line.find(u"16x"), std::u16string_view::npos);
}

TEST(AboutText, JoinedWithTheGivenLineBreak) {
  const std::u16string text = shell::AboutText(u"\r\n");
  // Breaks stand only between lines: 51 lines give 50.
  EXPECT_EQ(std::count(text.begin(), text.end(), u'\n'), 50);
  EXPECT_EQ(std::count(text.begin(), text.end(), u'\r'), 50);
  // 66 signs and the two-character break make 68.
  EXPECT_EQ(text.substr(0, 68), std::u16string(66, u'=') + u"\r\n");
  EXPECT_EQ(text.substr(text.size() - 68), u"\r\n" + std::u16string(66, u'='));
}

}  // namespace
