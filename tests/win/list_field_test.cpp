// Completion, the typing limit and pasting through the real drop-down lists.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>

#include "window_fixture.h"

namespace {

struct Typing {
  const char* name;
  std::string_view list;
  std::u16string_view keys;  // typed over the whole text
  std::u16string_view text;
  std::pair<int, int> selection;
};

const Typing kTypings[] = {
    {"one_completes_to_1024", "ComboBox2", u"1", u"1024", {1, 4}},
    {"then_6_gives_1600", "ComboBox2", u"16", u"1600", {2, 4}},
    {"then_8_gives_1680", "ComboBox2", u"168", u"1680", {3, 4}},
    {"then_0_leaves_1680", "ComboBox2", u"1680", u"1680", {4, 4}},
    {"no_choice_begins_with_100", "ComboBox2", u"100", u"100", {3, 3}},
    {"any_value_can_be_entered", "ComboBox2", u"1000", u"1000", {4, 4}},
    {"seven_gives_the_height_720", "ComboBox3", u"7", u"720", {1, 3}},
    {"source_list_is_empty", "ComboBox1", u"75", u"75", {2, 2}},
    {"source_takes_four_characters", "ComboBox1", u"123456", u"1234", {4, 4}},
    {"other_lists_take_more", "ComboBox4", u"123456", u"123456", {6, 6}},
};


// Names the row in test listings instead of dumping its bytes.
void PrintTo(const Typing& row, std::ostream* out) { *out << row.name; }
class TypingTest : public WindowTest, public testing::WithParamInterface<Typing> {};

TEST_P(TypingTest, GivesTextAndSelection) {
  const Typing& typing = GetParam();
  TypeOver(typing.list, typing.keys);
  EXPECT_EQ(Text(typing.list), typing.text);
  EXPECT_EQ(Selection(typing.list), typing.selection);
}

INSTANTIATE_TEST_SUITE_P(ListFields, TypingTest, testing::ValuesIn(kTypings),
                         [](const testing::TestParamInfo<Typing>& row) { return std::string(row.param.name); });

using ListFieldTest = WindowTest;

// A completion that leaves text and entry as they were is no change: calc
// does not run; one that changes the entry is, and it does. Whether calc ran
// shows in the height factor, after a new height was put in without an event.
TEST_F(ListFieldTest, CompletionRunsCalcOnlyOnAChange) {
  TypeOver("ComboBox2", u"1");
  form.WriteText(core::Field::ComboBox5, u"768");  // the program's own write: no calc
  ASSERT_EQ(Text("Label15"), u"1.333");
  Type("ComboBox2", u"0");  // 10: still 1024, the same entry
  EXPECT_EQ(Text("ComboBox2"), u"1024");
  EXPECT_EQ(Text("Label15"), u"1.333");
  Type("ComboBox2", u"5");  // 105: 1050, another entry
  EXPECT_EQ(Text("ComboBox2"), u"1050");
  EXPECT_EQ(Text("Label15"), u"1.000");
}

// Backspace removes the completed part; that is a change and calc runs.
TEST_F(ListFieldTest, BackspaceIsAChange) {
  TypeOver("ComboBox3", u"7");
  ASSERT_EQ(Text("ComboBox3"), u"720");
  Type("ComboBox3", u"\b");
  EXPECT_EQ(Text("ComboBox3"), u"7");
  EXPECT_EQ(Text("Label14"), u"0.007");  // 7 / 1024
}

// The program's own writes and appended entries raise no change.
TEST_F(ListFieldTest, OwnWritesRunNothing) {
  form.AppendChoice(core::Field::ComboBox1, u"5");
  form.WriteText(core::Field::ComboBox2, u"800");
  EXPECT_EQ(Text("Label14"), u"1.250");  // 1280 / 800 would be 1.600
  EXPECT_EQ(Text("ComboBox1"), u"100");
  EXPECT_EQ(form.FindChoice(core::Field::ComboBox1, u"5"), std::optional<std::size_t>(0));
}

// The window model reads what a list shows after every kind of change to its
// edit, also those that neither the program nor a notification reports.
TEST_F(ListFieldTest, ReadsFollowEveryChangeOfTheText) {
  HWND combo = Control("ComboBox2");
  struct Change {
    const char* name;
    void (*apply)(HWND combo);
  };
  const Change changes[] = {
      {"text set on the list", [](HWND list) { SetWindowTextW(list, L"999"); }},
      {"entry chosen by the list",
       [](HWND list) { SendMessageW(list, CB_SETCURSEL, 3, 0); }},
      {"selection cleared",
       [](HWND list) {
         SendMessageW(list, CB_SETEDITSEL, 0, MAKELPARAM(0, 2));
         SendMessageW(list, WM_CLEAR, 0, 0);
       }},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.name);
    const std::u16string before = form.ReadText(core::Field::ComboBox2);
    change.apply(combo);
    ASSERT_NE(Text("ComboBox2"), before);
    EXPECT_EQ(form.ReadText(core::Field::ComboBox2), Text("ComboBox2"));
  }
}

// A text pasted from the clipboard, of any length, survives whole in every
// field but the source value, which keeps its first four characters.
TEST_F(ListFieldTest, PastedTextsOfAnyLength) {
  struct Paste {
    std::string_view list;
    std::size_t length;
    std::size_t kept;
  };
  for (const Paste& paste : {Paste{"ComboBox2", 100'000, 100'000}, Paste{"ComboBox5", 40'000, 40'000},
                             Paste{"ComboBox1", 100'000, 4}}) {
    SCOPED_TRACE(paste.list);
    // Leading zeros, then a width that reads as one: 00…01024.
    std::u16string text(paste.length - 4, u'0');
    text += u"1024";
    ASSERT_TRUE(OpenClipboard(form.Handle()));
    EmptyClipboard();
    const std::size_t bytes = (text.size() + 1) * sizeof(char16_t);
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
    std::memcpy(GlobalLock(memory), text.c_str(), bytes);
    GlobalUnlock(memory);
    SetClipboardData(CF_UNICODETEXT, memory);
    CloseClipboard();

    HWND combo = Control(paste.list);
    SendMessageW(combo, CB_SETEDITSEL, 0, MAKELPARAM(0, -1));
    SendMessageW(combo, WM_PASTE, 0, 0);
    EXPECT_EQ(Text(paste.list), text.substr(0, paste.kept));
  }
  // Widths of 00…01024 and heights of 00…01024: as at the start, but a new height of 1024.
  EXPECT_EQ(Texts(kRatios), (TextList{u"1.333", u"1.250", u"1.333", u"1.250"}));
  Pump();
  EXPECT_TRUE(errors.empty());
}

}  // namespace
