// How the calculator starts the layout-file program: its File menu asks for
// it, and the real program is started, found again instead of started twice,
// opens with the settings its window kept, and ends when its window closes.
#include <windows.h>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "win/layout_files_program.h"
#include "win/layout_window.h"
#include "win/text.h"
#include "window_fixture.h"

namespace {

using presenter::Id;

TEST_F(WindowTest, TheFileMenuAsksForTheLayoutFileProgram) {
  wchar_t first_item[64] = {};
  GetMenuStringW(form.File1, 0, first_item, 64, MF_BYPOSITION);
  EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(first_item)), u"&Пересчитать файлы разметки…");
  Choose("Adapt1");
  Pump();
  EXPECT_TRUE(errors.empty());
  EXPECT_EQ(layout_files_opened, 1);
}

// The program built beside the tests, as a path wine's programs understand.
std::u16string FilesProgram() {
  std::u16string path = u"Z:" + std::u16string(std::string_view(COORDCALC_FILES_PROGRAM).begin(),
                                               std::string_view(COORDCALC_FILES_PROGRAM).end());
  for (char16_t& c : path)
    if (c == u'/') c = u'\\';
  return path;
}

HWND WaitForLayoutWindow() {
  for (int tries = 0; tries < 600; ++tries) {
    const HWND window = FindWindowW(win::kLayoutWindowClass, nullptr);
    if (window != nullptr && IsWindowVisible(window)) return window;
    Sleep(50);
  }
  return nullptr;
}

// Another process's control: its text is asked for with the message itself.
std::u16string TextOf(HWND window, Id id) {
  wchar_t text[64] = {};
  SendMessageW(GetDlgItem(window, win::LayoutWindow::ControlId(id)), WM_GETTEXT, 64, reinterpret_cast<LPARAM>(text));
  return reinterpret_cast<const char16_t*>(text);
}

int LayoutWindowsRunning() {
  int count = 0;
  for (HWND window = FindWindowW(win::kLayoutWindowClass, nullptr); window != nullptr;
       window = FindWindowExW(nullptr, window, win::kLayoutWindowClass, nullptr))
    ++count;
  return count;
}

// The first start opens at the game's canvas to a common wide screen; the
// resolutions kept by a window come back in the next start.
TEST(LayoutFilesProgram, StartsOnceWithTheKeptSettingsAndEndsWhenClosed) {
  ASSERT_EQ(FindWindowW(win::kLayoutWindowClass, nullptr), nullptr) << "a layout-file window is open already";
  RegDeleteTreeW(HKEY_CURRENT_USER, win::kLayoutWindowStateKey);
  RegSetKeyValueW(HKEY_CURRENT_USER, win::kLayoutWindowStateKey, L"to_width", REG_SZ, L"1600", 5 * sizeof(wchar_t));
  win::OpenLayoutFiles(FilesProgram());
  const HWND window = WaitForLayoutWindow();
  ASSERT_NE(window, nullptr) << "the program showed no window";
  EXPECT_EQ(TextOf(window, Id::FromWidth), u"1024");
  EXPECT_EQ(TextOf(window, Id::FromHeight), u"768");
  EXPECT_EQ(TextOf(window, Id::ToWidth), u"1600");
  EXPECT_EQ(TextOf(window, Id::ToHeight), u"1080");

  // Chosen again: the running window comes forward as it is.
  win::OpenLayoutFiles(FilesProgram());
  Sleep(500);
  EXPECT_EQ(LayoutWindowsRunning(), 1);

  DWORD process_id = 0;
  GetWindowThreadProcessId(window, &process_id);
  const HANDLE process = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, process_id);
  ASSERT_NE(process, nullptr);
  PostMessageW(window, WM_CLOSE, 0, 0);
  ASSERT_EQ(WaitForSingleObject(process, 30000), WAIT_OBJECT_0) << "the program did not end with its window";
  DWORD exit_code = 1;
  GetExitCodeProcess(process, &exit_code);
  CloseHandle(process);
  EXPECT_EQ(exit_code, 0u);
  RegDeleteTreeW(HKEY_CURRENT_USER, win::kLayoutWindowStateKey);
}

TEST(LayoutFilesProgram, AProgramThatIsNotThereIsAnErrorNamingIt) {
  const std::u16string missing = u"Z:\\no such folder\\coordcalc-files.exe";
  try {
    win::OpenLayoutFiles(missing);
    FAIL() << "no error";
  } catch (const std::runtime_error& error) {
    EXPECT_TRUE(std::string(error.what()).starts_with(win::ToUtf8(missing) + ": ")) << error.what();
    EXPECT_GT(std::string(error.what()).size(), win::ToUtf8(missing).size() + 2) << "no system message";
  }
}

}  // namespace
