// The numbered lines of a multi-line edit shown again over other lines: the
// edit ends with the new lines and their mark whatever span of the old ones
// changed.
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
};

void PrintTo(const Change& change, std::ostream* out) { *out << change.name; }

class NumberedLinesTest : public testing::TestWithParam<Change> {
 protected:
  static HWND MakeEdit() {
    return CreateWindowExW(0, L"EDIT", L"", WS_POPUP | ES_MULTILINE | ES_READONLY | ES_NOHIDESEL | ES_AUTOHSCROLL, 0,
                           0, 400, 200, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  }
  static std::pair<DWORD, DWORD> Selection(HWND edit) {
    DWORD begin = 0, end = 0;
    SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&begin), reinterpret_cast<LPARAM>(&end));
    return {begin, end};
  }
};

TEST_P(NumberedLinesTest, EndsAsTheNewLinesShownInAFreshEdit) {
  const HWND shown_again = MakeEdit(), fresh = MakeEdit();
  ASSERT_NE(shown_again, nullptr);
  win::ShowNumberedLines(shown_again, GetParam().before);
  win::ShowNumberedLines(shown_again, GetParam().after);
  win::ShowNumberedLines(fresh, GetParam().after);
  EXPECT_EQ(win::WindowText(shown_again), win::WindowText(fresh));
  EXPECT_EQ(Selection(shown_again), Selection(fresh));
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

}  // namespace
