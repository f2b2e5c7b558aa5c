// How the calculator starts the layout-file program: the command line that
// carries the four resolution texts, and the real program started, found
// again instead of started twice, and ended by closing its window.
#include <windows.h>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "win/files_arguments.h"
#include "win/layout_files_program.h"
#include "win/layout_window.h"
#include "win/text.h"

namespace {

using win::ResolutionTexts;

TEST(LayoutFilesCommandLine, EveryTextComesBackAsItWas) {
  const std::u16string kLongest(256, u'9');
  const ResolutionTexts cases[] = {
      {u"1024", u"768", u"1280", u"1024"},
      {u"", u"", u"", u""},
      {u"1 024", u"\"768\"", u"12\\80", u"1024\\"},
      {u"a\\\"b", u"\\\\\"", u"\\\\", u"\" \\ \""},
      {u"ширина", u"1,5", u"\t", kLongest},
  };
  for (const ResolutionTexts& sizes : cases) {
    const std::wstring line = win::LayoutFilesCommandLine(L"C:\\Program Files\\coordcalc\\coordcalc-files.exe", sizes);
    EXPECT_EQ(win::ResolutionsOfCommandLine(line.c_str()), sizes) << win::ToUtf8(std::u16string(line.begin(), line.end()));
  }
}

TEST(LayoutFilesCommandLine, ATextTooLongForAResolutionIsPassedEmpty) {
  const ResolutionTexts sizes{std::u16string(100000, u'7'), u"768", u"1280", std::u16string(257, u'1')};
  const std::wstring line = win::LayoutFilesCommandLine(L"C:\\coordcalc-files.exe", sizes);
  EXPECT_LT(line.size(), 32767u);
  EXPECT_EQ(win::ResolutionsOfCommandLine(line.c_str()), (ResolutionTexts{u"", u"768", u"1280", u""}));
}

TEST(LayoutFilesCommandLine, WithoutResolutionsTheCalculatorsStartingOnesAreTaken) {
  const ResolutionTexts starting{u"1024", u"768", u"1280", u"1024"};
  EXPECT_EQ(win::ResolutionsOfCommandLine(L"coordcalc-files.exe"), starting);
  EXPECT_EQ(win::ResolutionsOfCommandLine(L"coordcalc-files.exe 800 600"), starting);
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
std::u16string TextOf(HWND window, int id) {
  wchar_t text[64] = {};
  SendMessageW(GetDlgItem(window, id), WM_GETTEXT, 64, reinterpret_cast<LPARAM>(text));
  return reinterpret_cast<const char16_t*>(text);
}

int LayoutWindowsRunning() {
  int count = 0;
  for (HWND window = FindWindowW(win::kLayoutWindowClass, nullptr); window != nullptr;
       window = FindWindowExW(nullptr, window, win::kLayoutWindowClass, nullptr))
    ++count;
  return count;
}

TEST(LayoutFilesProgram, StartsOnceWithTheResolutionsAndEndsWhenClosed) {
  ASSERT_EQ(FindWindowW(win::kLayoutWindowClass, nullptr), nullptr) << "a layout-file window is open already";
  win::OpenLayoutFiles(FilesProgram(), {u"800", u"600", u"1600", u"1200"});
  const HWND window = WaitForLayoutWindow();
  ASSERT_NE(window, nullptr) << "the program showed no window";
  EXPECT_EQ(TextOf(window, win::kFromWidth), u"800");
  EXPECT_EQ(TextOf(window, win::kFromHeight), u"600");
  EXPECT_EQ(TextOf(window, win::kToWidth), u"1600");
  EXPECT_EQ(TextOf(window, win::kToHeight), u"1200");

  // Chosen again: the running window comes forward as it is.
  win::OpenLayoutFiles(FilesProgram(), {u"1024", u"768", u"1280", u"1024"});
  Sleep(500);
  EXPECT_EQ(LayoutWindowsRunning(), 1);
  EXPECT_EQ(TextOf(window, win::kToWidth), u"1600");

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
}

TEST(LayoutFilesProgram, AProgramThatIsNotThereIsAnErrorNamingIt) {
  const std::u16string missing = u"Z:\\no such folder\\coordcalc-files.exe";
  try {
    win::OpenLayoutFiles(missing, {u"1024", u"768", u"1280", u"1024"});
    FAIL() << "no error";
  } catch (const std::runtime_error& error) {
    EXPECT_TRUE(std::string(error.what()).starts_with(win::ToUtf8(missing) + ": ")) << error.what();
    EXPECT_GT(std::string(error.what()).size(), win::ToUtf8(missing).size() + 2) << "no system message";
  }
}

}  // namespace
