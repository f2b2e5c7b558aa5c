// The numbered lines of a multi-line edit shown again over other lines: the
// edit ends with the new lines, their mark and its scroll as a fresh edit
// would, whatever span of the old ones changed.
#include <windows.h>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "win/numbered_lines.h"
#include "win/text.h"

namespace {

using Lines = std::vector<win::NumberedLine>;

struct Change {
  const char* name;
  Lines before, after;
};

const Lines kPanel = {{u"4", u"\t<main>"}, {u"5", u"\t\t<panel x=\"37\"/>", 10, 4}, {u"→", u"\t\t<panel x=\"40\"/>"}};

Lines With(Lines lines, std::size_t line, std::u16string text) {
  lines[line].text = std::move(text);
  return lines;
}

// Forty lines, the second marked near its start, the last far wider than
// the edit: a change at its end is made far down and right of the mark.
Lines MarkedAboveAFarLine(std::u16string_view tail) {
  Lines lines;
  for (int line = 1; line <= 40; ++line) lines.push_back({std::u16string(1, u'0' + line % 10), u"<line/>"});
  lines[1] = kPanel[1];
  lines.back().text = std::u16string(300, u' ') + std::u16string(tail);
  return lines;
}

const Change kChanges[] = {
    {"the_same_lines", kPanel, kPanel},
    {"a_line_in_the_middle", kPanel, With(kPanel, 1, u"\t\t<panel x=\"38\"/>")},
    {"the_first_character", kPanel, With(kPanel, 0, u" <main>")},
    {"the_last_character", kPanel, With(kPanel, 2, u"\t\t<panel x=\"40\"/")},
    {"a_repeated_character_fewer", {{u"1", u"aaaa"}}, {{u"1", u"aaa"}}},
    {"a_repeated_character_more", {{u"1", u"aaa"}}, {{u"1", u"aaaa"}}},
    {"a_line_added", {kPanel[0], kPanel[1]}, kPanel},
    {"a_line_taken_away", kPanel, {kPanel[0], kPanel[2]}},
    {"all_lines_to_none", kPanel, {}},
    {"no_lines_to_some", {}, kPanel},
    {"other_lines_altogether", kPanel, {{u"120", u"<other/>"}}},
    {"a_change_far_down_and_right_of_the_mark", MarkedAboveAFarLine(u"<far x=\"1\"/>"),
     MarkedAboveAFarLine(u"<far x=\"2\"/>")},
};

void PrintTo(const Change& change, std::ostream* out) { *out << change.name; }

HWND MakeEdit() {
  return CreateWindowExW(
      0, L"EDIT", L"",
      WS_POPUP | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL | ES_MULTILINE | ES_READONLY | ES_NOHIDESEL | ES_AUTOHSCROLL, 0,
      0, 400, 200, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
}
// The first line in view and how far its start lies right of the edit's left (less than 0: scrolled).
std::pair<LRESULT, int> Scrolled(HWND edit) {
  const LRESULT first = SendMessageW(edit, EM_GETFIRSTVISIBLELINE, 0, 0);
  const LRESULT at = SendMessageW(edit, EM_POSFROMCHAR, SendMessageW(edit, EM_LINEINDEX, first, 0), 0);
  return {first, static_cast<short>(LOWORD(at))};
}
std::pair<DWORD, DWORD> Selection(HWND edit) {
  DWORD begin = 0, end = 0;
  SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&begin), reinterpret_cast<LPARAM>(&end));
  return {begin, end};
}

class NumberedLinesTest : public testing::TestWithParam<Change> {};

TEST_P(NumberedLinesTest, EndsAsTheNewLinesShownInAFreshEdit) {
  const HWND shown_again = MakeEdit(), fresh = MakeEdit();
  ASSERT_NE(shown_again, nullptr);
  win::ShowNumberedLines(shown_again, GetParam().before);
  win::ShowNumberedLines(shown_again, GetParam().after);
  win::ShowNumberedLines(fresh, GetParam().after);
  EXPECT_EQ(win::WindowText(shown_again), win::WindowText(fresh));
  EXPECT_EQ(Selection(shown_again), Selection(fresh));
  EXPECT_EQ(Scrolled(shown_again), Scrolled(fresh));
  DestroyWindow(shown_again);
  DestroyWindow(fresh);
}

INSTANTIATE_TEST_SUITE_P(Changes, NumberedLinesTest, testing::ValuesIn(kChanges),
                         [](const testing::TestParamInfo<Change>& row) { return std::string(row.param.name); });

TEST(NumberedLines, NumbersAreRightAlignedAndTheMarkSelected) {
  const HWND edit = CreateWindowExW(0, L"EDIT", L"", WS_POPUP | ES_MULTILINE | ES_READONLY, 0, 0, 400, 200, nullptr,
                                    nullptr, GetModuleHandleW(nullptr), nullptr);
  win::ShowNumberedLines(edit, kPanel);
  EXPECT_EQ(win::WindowText(edit),
            u"     4  \t<main>\r\n     5  \t\t<panel x=\"37\"/>\r\n     →  \t\t<panel x=\"40\"/>");
  DWORD begin = 0, end = 0;
  SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&begin), reinterpret_cast<LPARAM>(&end));
  // The mark: from the second line's 10th unit on, after the first line, its line break and the number's 8.
  EXPECT_EQ(begin, 15u + 2 + 8 + 10);
  EXPECT_EQ(end, begin + 4);
  DestroyWindow(edit);
}

// A mark that fits in the view from the top left is shown there, however far
// down and right the span replaced last ended; one that does not is scrolled to.
TEST(NumberedLines, AMarkNearTheTopLeftIsShownFromTheTopLeft) {
  const HWND edit = MakeEdit();
  win::ShowNumberedLines(edit, MarkedAboveAFarLine(u"<far x=\"1\"/>"));
  win::ShowNumberedLines(edit, MarkedAboveAFarLine(u"<far x=\"2\"/>"));
  const auto [first, left] = Scrolled(edit);
  EXPECT_EQ(first, 0);
  EXPECT_GE(left, 0);
  // A mark far down and right is scrolled into view.
  Lines deep = MarkedAboveAFarLine(u"<far x=\"2\"/>");
  deep[1].mark_size = 0;
  deep.back().mark_begin = 300;
  deep.back().mark_size = 4;
  win::ShowNumberedLines(edit, deep);
  const LRESULT at = SendMessageW(edit, EM_POSFROMCHAR, Selection(edit).first, 0);
  RECT client{};
  GetClientRect(edit, &client);
  EXPECT_GT(Scrolled(edit).first, 0);
  EXPECT_TRUE(PtInRect(&client, {static_cast<short>(LOWORD(at)), static_cast<short>(HIWORD(at))}));
  DestroyWindow(edit);
}

}  // namespace
