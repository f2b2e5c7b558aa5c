// Labels that wrap only at spaces: where the lines break, and a word wider
// than the label kept whole on its line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/line_breaking.h"

namespace {

// Every character 6 units wide, so that widths are easy to work out by hand.
constexpr int kCharWidth = 6;
int MonospaceWidth(std::u16string_view text) { return static_cast<int>(text.size()) * kCharWidth; }

struct Row {
  const char* name;
  std::u16string text;
  int width;
  std::vector<std::u16string> lines;
};

class LineBreakingTest : public testing::TestWithParam<Row> {};

TEST_P(LineBreakingTest, BreaksOnlyAtSpaces) {
  const Row& row = GetParam();
  EXPECT_EQ(shell::LinesBrokenAtSpaces(row.text, MonospaceWidth, row.width), row.lines);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, LineBreakingTest,
    testing::Values(
        // "1.235E004" is 54 units in a 24-unit label: whole, not cut after its mark.
        Row{"number_wider_than_the_label", u"1.235E004", 24, {u"1.235E004"}},
        Row{"negative_number_one_unit_short", u"-1.235E004", 59, {u"-1.235E004"}},
        Row{"fits_exactly", u"ab cd", 30, {u"ab cd"}},
        Row{"one_unit_short_breaks_at_the_space", u"ab cd", 29, {u"ab", u"cd"}},
        Row{"words_fill_a_line_while_they_fit", u"aa bb cc dd", 31, {u"aa bb", u"cc dd"}},
        Row{"a_long_word_stands_alone", u"a 1.235E004 b", 18, {u"a", u"1.235E004", u"b"}},
        Row{"spaces_at_a_break_belong_to_neither_line", u"two   spaces", 36, {u"two", u"spaces"}},
        Row{"a_run_of_spaces_inside_a_line_stays", u"a  b", 24, {u"a  b"}},
        Row{"leading_spaces_stay", u"  a", 18, {u"  a"}},
        Row{"two_ratios_over_two_lines", u"1.333 1.250", 50, {u"1.333", u"1.250"}},
        Row{"empty", u"", 10, {u""}}),
    [](const testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

}  // namespace
