#pragma once

#include <windows.h>

namespace win {

// A window's place and size (restored, not minimised or maximised) and its
// list view's column widths, kept as REG_BINARY values of a key under
// HKEY_CURRENT_USER between runs.
void KeepPlace(HWND window, HWND list, const wchar_t* key);
// What was kept is taken only when it is whole, and the place only when a
// monitor still shows it. True when the place was taken.
bool RestorePlace(HWND window, HWND list, const wchar_t* key);

}  // namespace win
