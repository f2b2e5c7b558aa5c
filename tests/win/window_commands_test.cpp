// The menu commands, the Remember button, F1, the settings announcements and
// the end of the run.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "shell/form3_layout.h"
#include "shell/placement.h"
#include "shell/support_page_address.h"
#include "window_fixture.h"

namespace {

using CommandTest = WindowTest;

bool Checked(const TForm3& form, std::string_view item) {
  return (GetMenuState(form.Window1, TForm3::CommandId(item), MF_BYCOMMAND) & MF_CHECKED) != 0;
}

TEST_F(CommandTest, AlwaysOnTopTogglesTheSameWindow) {
  HWND before = form.Handle();
  form.Show(SW_SHOWNOACTIVATE);
  RECT place_before{};
  GetWindowRect(before, &place_before);
  auto topmost = [&] { return (GetWindowLongPtrW(form.Handle(), GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; };

  Choose("N1");
  EXPECT_TRUE(Checked(form, "N1"));
  EXPECT_TRUE(topmost());
  Choose("N1");
  EXPECT_FALSE(Checked(form, "N1"));
  EXPECT_FALSE(topmost());

  EXPECT_EQ(form.Handle(), before);
  RECT place_after{};
  GetWindowRect(form.Handle(), &place_after);
  EXPECT_TRUE(EqualRect(&place_before, &place_after));
}

TEST_F(CommandTest, FirstShowingIsCentredOnTheDesktop) {
  RECT outer{};
  GetWindowRect(form.Handle(), &outer);
  const shell::Point expected = shell::CentredPlacement(
      {GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN), GetSystemMetrics(SM_CXVIRTUALSCREEN),
       GetSystemMetrics(SM_CYVIRTUALSCREEN)},
      {outer.right - outer.left, outer.bottom - outer.top});
  form.Show(SW_SHOWNOACTIVATE);
  GetWindowRect(form.Handle(), &outer);
  EXPECT_EQ(outer.left, expected.x);
  EXPECT_EQ(outer.top, expected.y);

  // Later showings keep the place the window was moved to.
  SetWindowPos(form.Handle(), nullptr, 10, 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  ShowWindow(form.Handle(), SW_HIDE);
  form.Show(SW_SHOWNOACTIVATE);
  GetWindowRect(form.Handle(), &outer);
  EXPECT_EQ(outer.left, 10);
  EXPECT_EQ(outer.top, 20);
}

TEST_F(CommandTest, SupportPageGoesToTheOpener) {
  Choose("N791");
  EXPECT_EQ(opened, (TextList{shell::SupportPageAddress}));
  EXPECT_TRUE(std::u16string_view(shell::SupportPageAddress).starts_with(u"https://"));
}

// Remember: the source value joins its list when it is a valid non-zero number
// not yet there (letter case ignored); the texts on screen never change.
TEST_F(CommandTest, Remember) {
  struct Press {
    std::u16string_view typed;
    TextList list_after;
  };
  const Press presses[] = {
      {u"100", {u"100"}},
      {u"100", {u"100"}},         // already there
      {u"0", {u"100"}},           // zero
      {u"-0", {u"100"}},
      {u"abc", {u"100"}},         // not a number
      {u"", {u"100"}},            // empty
      {u"1e2", {u"100", u"1e2"}}, // the same value, another text
      {u"1E2", {u"100", u"1e2"}}, // letter case ignored
      {u"0100", {u"100", u"1e2", u"0100"}},
  };
  HWND button = Control("Button1");
  for (const Press& press : presses) {
    SCOPED_TRACE(std::string(press.typed.begin(), press.typed.end()));
    if (press.typed.empty()) {
      TypeOver("ComboBox1", u"\b");
    } else {
      TypeOver("ComboBox1", press.typed);
    }
    SendMessageW(Control("ComboBox1"), CB_SETEDITSEL, 0, MAKELPARAM(1, 1));
    const std::pair<int, int> selection_before = Selection("ComboBox1");
    const TextList shown_before = Texts({"ComboBox1", "Label13", "Label14", "Label15", "Label17", "Edit12", "Edit13",
                                      "Edit14", "Edit18", "Edit19", "Edit20", "Edit21", "Edit22"});
    SendMessageW(button, BM_CLICK, 0, 0);
    EXPECT_EQ(Texts({"ComboBox1", "Label13", "Label14", "Label15", "Label17", "Edit12", "Edit13", "Edit14", "Edit18",
                     "Edit19", "Edit20", "Edit21", "Edit22"}),
              shown_before);
    EXPECT_EQ(Selection("ComboBox1"), selection_before);
    TextList list;
    HWND combo = Control("ComboBox1");
    for (LRESULT i = 0; i < SendMessageW(combo, CB_GETCOUNT, 0, 0); ++i) {
      wchar_t entry[16] = {};
      SendMessageW(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(entry));
      list.emplace_back(reinterpret_cast<const char16_t*>(entry));
    }
    EXPECT_EQ(list, press.list_after);
  }
  Pump();
  EXPECT_TRUE(errors.empty());
}

// The regional separator is read again at every settings announcement and at
// a new taskbar; nothing sets "." back.
TEST_F(CommandTest, SettingsAnnouncementsReReadTheDecimalMark) {
  EXPECT_EQ(core::DecimalMark(), u'.');
  EXPECT_EQ(regional_reads, 0);
  SendMessageW(form.Handle(), WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"intl"));
  EXPECT_EQ(core::DecimalMark(), u',');
  EXPECT_EQ(regional_reads, 1);

  regional_mark = u'.';
  SendMessageW(form.Handle(), RegisterWindowMessageW(L"TaskbarCreated"), 0, 0);
  EXPECT_EQ(core::DecimalMark(), u'.');
  EXPECT_EQ(regional_reads, 2);

  // With "," the typed "1,5" reads as a number and "1.5" does not.
  regional_mark = u',';
  SendMessageW(form.Handle(), WM_SETTINGCHANGE, 0, 0);
  TypeOver("ComboBox1", u"1,5");
  EXPECT_EQ(Text("Edit21"), u"1");  // a length of 1.5, shown in whole pixels
  TypeOver("ComboBox1", u"1.5");
  EXPECT_EQ(Text("Edit21"), u"1");  // not a number: the results keep their texts
}

// F1 belongs to the Help heading: the key table takes it and nothing happens.
TEST_F(CommandTest, F1IsTakenAndDoesNothing) {
  const TextList before = Texts({"ComboBox1", "Label14", "Edit12"});
  MSG key{Control("ComboBox1"), WM_KEYDOWN, VK_F1, 1, 0, {}};
  EXPECT_NE(TranslateAcceleratorW(form.Handle(), form.Accelerators(), &key), 0);
  Pump();
  EXPECT_EQ(Texts({"ComboBox1", "Label14", "Edit12"}), before);
  EXPECT_TRUE(opened.empty());
  EXPECT_TRUE(errors.empty());
}

TEST_F(CommandTest, ExitEndsTheLoopWithCode0) {
  Choose("Exit1");
  EXPECT_EQ(RunMessageLoop(form), 0);
}

TEST_F(CommandTest, ClosingTheMainWindowEndsTheLoopWithCode0) {
  PostMessageW(form.Handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_EQ(RunMessageLoop(form), 0);
}

}  // namespace
