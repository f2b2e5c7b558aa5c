#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <string_view>

// The layout-file window runs as a program of its own beside the calculator,
// so the calculator's file stays small and starts quickly: this is what the
// two programs agree on, and how the calculator starts the other one.
namespace win {

inline constexpr wchar_t kLayoutFilesProgram[] = L"coordcalc-files.exe";
// The window class of the layout-file window: a running one is found by it.
inline constexpr wchar_t kLayoutWindowClass[] = L"TLayoutWindow";

// The main window's four resolution texts, which the layout-file window opens with.
struct ResolutionTexts {
  std::u16string from_width;
  std::u16string from_height;
  std::u16string to_width;
  std::u16string to_height;

  bool operator==(const ResolutionTexts&) const = default;
};

// Starts the layout-file window; tests record instead.
using LayoutFilesOpener = std::function<void(HWND owner, const ResolutionTexts& resolutions)>;

// Brings the running layout-file window forward as it is, or starts
// `program` with the resolutions. Raises std::runtime_error naming the
// program, with the system's message, when it can't be started.
void OpenLayoutFiles(std::u16string_view program, const ResolutionTexts& resolutions);
// The same with the program beside this one.
void OpenLayoutFilesProgram(HWND owner, const ResolutionTexts& resolutions);

// Restores a minimised window and makes it the active one.
void BringForward(HWND window);

// The command line that starts `program` with the resolutions, each one
// argument as CommandLineToArgvW splits it. A text too long to be a
// resolution is passed empty: the command line has a limit.
std::wstring LayoutFilesCommandLine(std::wstring_view program, const ResolutionTexts& resolutions);

}  // namespace win
