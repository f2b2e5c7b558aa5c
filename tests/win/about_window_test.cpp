// The About window: made by the About command the first time, owned by the
// main window, hidden on close, kept where it was left, destroyed with the
// main window.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>

#include "shell/about_text.h"
#include "shell/density.h"
#include "win/Unit4.h"
#include "window_fixture.h"

namespace {

RECT PlaceOf(HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  return rect;
}

class AboutTest : public WindowTest {
 protected:
  // The About command, as the menu sends it; gives the one About window.
  TForm4& ChooseAbout() {
    Choose("N2");
    EXPECT_NE(Form4, nullptr);
    return *Form4;
  }
};

TEST_F(AboutTest, TheCommandMakesItOwnedByTheMainWindowWithAFixedFrame) {
  ASSERT_EQ(Form4, nullptr);  // none before the command
  HWND window = ChooseAbout().Handle();
  EXPECT_TRUE(IsWindowVisible(window));
  EXPECT_EQ(GetWindow(window, GW_OWNER), form.Handle());
  EXPECT_EQ(win::WindowText(window), u"О программе");
  const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
  EXPECT_TRUE(style & WS_SYSMENU);
  EXPECT_FALSE(style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME));
  EXPECT_FALSE(GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_APPWINDOW);  // no taskbar button of its own
  RECT client{};
  GetClientRect(window, &client);
  const int text_height = win::WindowFont(96).TextHeight();
  EXPECT_EQ(client.right, shell::ScaleToTextHeight(546, text_height));
  EXPECT_EQ(client.bottom, shell::ScaleToTextHeight(677, text_height));
}

// The class itself makes the window hidden: it appears only where Show puts it.
TEST_F(AboutTest, MadeHiddenUntilShown) {
  TForm4 about(form);
  EXPECT_EQ(Form4, &about);
  EXPECT_FALSE(IsWindowVisible(about.Handle()));
  EXPECT_EQ(GetWindow(about.Handle(), GW_OWNER), form.Handle());
}

TEST_F(AboutTest, TheTextBoxHoldsThe51LinesReadOnly) {
  HWND memo = ChooseAbout().Memo1;
  const std::u16string text = win::WindowText(memo);
  EXPECT_EQ(text, shell::AboutText(u"\r\n"));
  EXPECT_EQ(std::count(text.begin(), text.end(), u'\n'), 50);
  const LONG_PTR style = GetWindowLongPtrW(memo, GWL_STYLE);
  EXPECT_TRUE(style & ES_READONLY);
  EXPECT_TRUE(style & ES_MULTILINE);
  EXPECT_FALSE(style & (WS_VSCROLL | WS_HSCROLL | ES_AUTOHSCROLL));
  // Typing and pasting change nothing.
  SendMessageW(memo, WM_CHAR, u'x', 1);
  SendMessageW(memo, WM_CHAR, u'\t', 1);
  SendMessageW(memo, WM_PASTE, 0, 0);
  EXPECT_EQ(win::WindowText(memo), text);
}

TEST_F(AboutTest, HiddenOnCloseAndKeptWhereLeft) {
  TForm4& about = ChooseAbout();
  SetWindowPos(about.Handle(), nullptr, 30, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  SendMessageW(about.Handle(), WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsWindowVisible(about.Handle()));
  EXPECT_TRUE(IsWindow(about.Handle()));  // hidden, not destroyed

  EXPECT_EQ(&ChooseAbout(), &about);  // no second window
  EXPECT_TRUE(IsWindowVisible(about.Handle()));
  EXPECT_EQ(PlaceOf(about.Handle()).left, 30);
  EXPECT_EQ(PlaceOf(about.Handle()).top, 40);
  EXPECT_EQ(&ChooseAbout(), &about);  // already shown: brought forward, still the same one
  EXPECT_TRUE(IsWindowVisible(about.Handle()));
  EXPECT_EQ(PlaceOf(about.Handle()).left, 30);
}

TEST_F(AboutTest, FirstShowingIsCentredOnTheWorkArea) {
  // Moved away first, so that the centring cannot be the place it was made at.
  SetWindowPos(form.Handle(), nullptr, 5, 7, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  const RECT outer = PlaceOf(ChooseAbout().Handle());
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoW(MonitorFromWindow(form.Handle(), MONITOR_DEFAULTTONEAREST), &monitor);
  const RECT& work = monitor.rcWork;
  const int width = outer.right - outer.left;
  const int height = outer.bottom - outer.top;
  EXPECT_EQ(outer.left, std::max<int>(work.left + (work.right - work.left) / 2 - width / 2, work.left));
  EXPECT_EQ(outer.top, std::max<int>(work.top + (work.bottom - work.top) / 2 - height / 2, work.top));
}

TEST_F(AboutTest, ClosingTheMainWindowWhileAboutIsOpenEndsTheRunWithCode0) {
  ChooseAbout();
  PostMessageW(form.Handle(), WM_CLOSE, 0, 0);
  EXPECT_EQ(RunMessageLoop(form), 0);
}

TEST(AboutWindow, DestroyedWithTheMainWindow) {
  HWND about = nullptr;
  {
    TForm3 form(GetModuleHandleW(nullptr));
    SendMessageW(form.Handle(), WM_COMMAND, MAKEWPARAM(TForm3::CommandId("N2"), 0), 0);
    ASSERT_NE(Form4, nullptr);
    about = Form4->Handle();
    EXPECT_TRUE(IsWindowVisible(about));
  }
  EXPECT_EQ(Form4, nullptr);
  EXPECT_FALSE(IsWindow(about));
}

}  // namespace
