// The About window: created hidden with the main window as owner, shown by the
// About command, hidden on close, kept where it was left.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>

#include "shell/about_text.h"
#include "shell/density.h"
#include "win/Unit4.h"
#include "window_fixture.h"

namespace {

class AboutTest : public WindowTest {
 protected:
  RECT Place() const {
    RECT rect{};
    GetWindowRect(about.Handle(), &rect);
    return rect;
  }
  TForm4 about{form};
};

TEST_F(AboutTest, CreatedHiddenAndOwnedByTheMainWindow) {
  EXPECT_EQ(Form4, &about);
  HWND window = about.Handle();
  EXPECT_FALSE(IsWindowVisible(window));
  EXPECT_EQ(GetWindow(window, GW_OWNER), form.Handle());
  EXPECT_EQ(win::WindowText(window), u"О программе");
  const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
  EXPECT_TRUE(style & WS_SYSMENU);
  EXPECT_FALSE(style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME));
  RECT client{};
  GetClientRect(window, &client);
  const int text_height = win::WindowFont(96).TextHeight();
  EXPECT_EQ(client.right, shell::ScaleToTextHeight(546, text_height));
  EXPECT_EQ(client.bottom, shell::ScaleToTextHeight(677, text_height));
}

TEST_F(AboutTest, TheTextBoxHoldsThe51LinesReadOnly) {
  const std::u16string text = win::WindowText(about.Memo1);
  EXPECT_EQ(text, shell::AboutText(u"\r\n"));
  EXPECT_EQ(std::count(text.begin(), text.end(), u'\n'), 50);
  const LONG_PTR style = GetWindowLongPtrW(about.Memo1, GWL_STYLE);
  EXPECT_TRUE(style & ES_READONLY);
  EXPECT_TRUE(style & ES_MULTILINE);
  EXPECT_FALSE(style & (WS_VSCROLL | WS_HSCROLL | ES_AUTOHSCROLL));
  // Typing and pasting change nothing.
  SendMessageW(about.Memo1, WM_CHAR, u'x', 1);
  SendMessageW(about.Memo1, WM_CHAR, u'\t', 1);
  SendMessageW(about.Memo1, WM_PASTE, 0, 0);
  EXPECT_EQ(win::WindowText(about.Memo1), text);
}

TEST_F(AboutTest, ShownByTheCommandHiddenOnCloseAndKeptWhereLeft) {
  Choose("N2");
  EXPECT_TRUE(IsWindowVisible(about.Handle()));
  EXPECT_EQ(Form4, &about);  // no second window

  SetWindowPos(about.Handle(), nullptr, 30, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  SendMessageW(about.Handle(), WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsWindowVisible(about.Handle()));
  EXPECT_TRUE(IsWindow(about.Handle()));  // hidden, not destroyed

  Choose("N2");
  EXPECT_TRUE(IsWindowVisible(about.Handle()));
  EXPECT_EQ(Place().left, 30);
  EXPECT_EQ(Place().top, 40);
  Choose("N2");  // already shown: brought forward, still the same one
  EXPECT_TRUE(IsWindowVisible(about.Handle()));
  EXPECT_EQ(Form4, &about);
}

TEST_F(AboutTest, FirstShowingIsCentredOnTheWorkArea) {
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoW(MonitorFromWindow(form.Handle(), MONITOR_DEFAULTTONEAREST), &monitor);
  const RECT& work = monitor.rcWork;
  const RECT outer = Place();
  const int left = work.left + (work.right - work.left) / 2 - (outer.right - outer.left) / 2;
  const int top = work.top + (work.bottom - work.top) / 2 - (outer.bottom - outer.top) / 2;
  Choose("N2");
  EXPECT_EQ(Place().left, std::max<int>(left, work.left));
  EXPECT_EQ(Place().top, std::max<int>(top, work.top));
}

TEST_F(AboutTest, ClosingTheMainWindowWhileAboutIsOpenEndsTheRunWithCode0) {
  Choose("N2");
  PostMessageW(form.Handle(), WM_CLOSE, 0, 0);
  EXPECT_EQ(RunMessageLoop(form), 0);
}

// Without a start-up About window the command makes one, owned by the main window.
TEST(AboutCommand, MakesTheWindowWhenThereIsNone) {
  TForm3 form(GetModuleHandleW(nullptr));
  ASSERT_EQ(Form4, nullptr);
  SendMessageW(form.Handle(), WM_COMMAND, MAKEWPARAM(TForm3::CommandId("N2"), 0), 0);
  ASSERT_NE(Form4, nullptr);
  EXPECT_TRUE(IsWindowVisible(Form4->Handle()));
  EXPECT_EQ(GetWindow(Form4->Handle(), GW_OWNER), form.Handle());
}

}  // namespace
