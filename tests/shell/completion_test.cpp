// Completion while typing in a list field, as a table of keystrokes.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/window_model.h"
#include "shell/completion.h"

namespace {

using shell::EditState;

const std::vector<std::u16string> kResolutions(core::ResolutionValues.begin(), core::ResolutionValues.end());
constexpr std::size_t kNone = 0;  // no limit of typed characters
constexpr std::size_t kSource = 4;

struct Case {
  const char* name;
  std::vector<std::u16string> choices;
  std::size_t limit;
  EditState before;
  std::optional<std::size_t> current;
  char16_t typed;
  EditState after;
  std::optional<std::size_t> current_after;
  bool completed;
  bool changed;
};

// Indices into the resolution list: 0 "720", 5 "1024", 10 "1280", 13 "1600", 14 "1680".
const Case kCases[] = {
    {"one_over_all_completes_to_1024", kResolutions, kNone, {u"1280", 0, 4}, 10, u'1', {u"1024", 1, 3}, 5, true,
     true},
    {"then_6_gives_1600", kResolutions, kNone, {u"1024", 1, 3}, 5, u'6', {u"1600", 2, 2}, 13, true, true},
    {"then_8_gives_1680", kResolutions, kNone, {u"1600", 2, 2}, 13, u'8', {u"1680", 3, 1}, 14, true, true},
    // The same entry and the same text: no change, calc does not run.
    {"then_0_leaves_1680", kResolutions, kNone, {u"1680", 3, 1}, 14, u'0', {u"1680", 4, 0}, 14, true, false},
    {"one_zero_stays_on_1024", kResolutions, kNone, {u"1024", 1, 3}, 5, u'0', {u"1024", 2, 2}, 5, true, false},
    // No entry begins with 100: entered as usual over the selection.
    {"one_zero_zero_is_typed", kResolutions, kNone, {u"1024", 2, 2}, 5, u'0', {u"100", 3, 0}, std::nullopt, false,
     true},
    {"one_zero_zero_zero_is_typed", kResolutions, kNone, {u"100", 3, 0}, std::nullopt, u'0', {u"1000", 4, 0},
     std::nullopt, false, true},
    // Widths and heights share one list: 7 finds the height 720 first.
    {"seven_over_all_gives_720", kResolutions, kNone, {u"1280", 0, 4}, 10, u'7', {u"720", 1, 2}, 0, true, true},
    // Nothing selected: the whole text is the candidate, wherever the caret is.
    {"caret_at_start_still_appends", kResolutions, kNone, {u"12", 0, 0}, std::nullopt, u'8', {u"1280", 3, 1}, 10,
     true, true},
    // The same entry, but the typed letter's case differs: the text changes.
    {"case_ignored_typed_case_kept", {u"1e2"}, kSource, {u"1e2", 1, 2}, 0, u'E', {u"1E2", 2, 1}, 0, true, true},
    {"empty_list_enters_the_character", {}, kSource, {u"", 0, 0}, std::nullopt, u'7', {u"7", 1, 0}, std::nullopt,
     false, true},
    {"inner_selection_is_replaced", {}, kNone, {u"1234", 1, 2}, std::nullopt, u'x', {u"1x4", 2, 0}, std::nullopt,
     false, true},
    {"caret_inside_inserts_there", {}, kNone, {u"124", 2, 0}, std::nullopt, u'3', {u"1234", 3, 0}, std::nullopt,
     false, true},
    // The source value refuses a fifth typed character...
    {"fifth_character_refused", {}, kSource, {u"1000", 4, 0}, std::nullopt, u'5', {u"1000", 4, 0}, std::nullopt,
     false, false},
    // ...but takes one that replaces a selection.
    {"limit_counts_the_replaced_selection", {}, kSource, {u"1000", 0, 4}, std::nullopt, u'5', {u"5", 1, 0},
     std::nullopt, false, true},
    // A selection past the end (a stale one) is clipped to the text.
    {"selection_clipped_to_text", {}, kNone, {u"12", 1, 9}, std::nullopt, u'5', {u"15", 2, 0}, std::nullopt, false,
     true},
};


// Names the row in test listings instead of dumping its bytes.
void PrintTo(const Case& row, std::ostream* out) { *out << row.name; }
class TypeCharacterTest : public testing::TestWithParam<Case> {};

TEST_P(TypeCharacterTest, GivesTextSelectionEntryAndChange) {
  const Case& c = GetParam();
  const shell::TypedCharacter result = shell::TypeCharacter(c.before, c.current, c.typed, c.choices, c.limit);
  EXPECT_EQ(result.edit, c.after);
  EXPECT_EQ(result.current, c.current_after);
  EXPECT_EQ(result.completed, c.completed);
  EXPECT_EQ(result.changed, c.changed);
}

INSTANTIATE_TEST_SUITE_P(Keystrokes, TypeCharacterTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& row) { return std::string(row.param.name); });

// One keystroke that enters two code units: U+1F600 is the pair D83D DE00.
struct MultiUnitCase {
  const char* name;
  std::vector<std::u16string> choices;
  std::size_t limit;
  EditState before;
  EditState after;
  bool completed;
  bool changed;
};

const MultiUnitCase kMultiUnitCases[] = {
    // Both units stand in the candidate: "a" + pair is the beginning of the entry.
    {"pair_completes_together", {u"a\U0001F600b"}, kNone, {u"a", 1, 0}, {u"a\U0001F600b", 3, 1}, true, true},
    {"pair_goes_in_at_the_caret", {}, kNone, {u"12", 1, 0}, {u"1\U0001F6002", 3, 0}, false, true},
    // The limit counts units: 3 + 2 > 4, so nothing changes...
    {"pair_refused_past_the_limit", {}, kSource, {u"123", 3, 0}, {u"123", 3, 0}, false, false},
    // ...and 2 + 2 = 4 fits.
    {"pair_fits_the_limit", {}, kSource, {u"12", 2, 0}, {u"12\U0001F600", 4, 0}, false, true},
};

TEST(TypeCharacters, SeveralUnitsOfOneKeystroke) {
  for (const MultiUnitCase& c : kMultiUnitCases) {
    const shell::TypedCharacter result =
        shell::TypeCharacters(c.before, std::nullopt, u"\U0001F600", c.choices, c.limit);
    EXPECT_EQ(result.edit, c.after) << c.name;
    EXPECT_EQ(result.completed, c.completed) << c.name;
    EXPECT_EQ(result.changed, c.changed) << c.name;
  }
}

// The keystrokes that the rule leaves to the control: editing and control keys.
TEST(IsTypedCharacter, ControlCharactersAreNotTyped) {
  for (char16_t c : {u'\b', u'\t', u'\r', u'\n', char16_t{0x1B}, char16_t{0x16}, char16_t{0x7F}, char16_t{0}})
    EXPECT_FALSE(shell::IsTypedCharacter(c)) << static_cast<int>(c);
  for (char16_t c : {u' ', u'1', u'e', u'.', u',', u'ж', u'Ж'})
    EXPECT_TRUE(shell::IsTypedCharacter(c)) << static_cast<int>(c);
}

}  // namespace
