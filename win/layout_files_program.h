#pragma once

#include <windows.h>

#include <functional>
#include <string_view>

// The layout-file window runs as a program of its own beside the calculator,
// so the calculator's file stays small and starts quickly: this is what the
// two programs agree on, and how the calculator starts the other one.
namespace win {

inline constexpr wchar_t kLayoutFilesProgram[] = L"coordcalc-files.exe";
// The window class of the layout-file window: a running one is found by it.
inline constexpr wchar_t kLayoutWindowClass[] = L"TLayoutWindow";

// Starts the layout-file window; tests record instead.
using LayoutFilesOpener = std::function<void(HWND owner)>;

// Brings the running layout-file window forward as it is, or starts
// `program`, which opens with the settings its window kept. Raises
// std::runtime_error naming the program, with the system's message, when it
// can't be started.
void OpenLayoutFiles(std::u16string_view program);
// The same with the program beside this one.
void OpenLayoutFilesProgram(HWND owner);

// Restores a minimised window and makes it the active one.
void BringForward(HWND window);

}  // namespace win
