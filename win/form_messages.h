#pragma once

#include <windows.h>

#include <shellapi.h>

#include <filesystem>

#include "shell/geometry.h"

// Answers to window messages that every top-level form gives the same way.
namespace win {

// WM_GETMINMAXINFO: the smallest size that shows a client area of `client`,
// as far as the work area of the window's monitor allows.
void LimitTrackSize(HWND window, MINMAXINFO& limits, shell::Size client);

// WM_DROPFILES: the first of the dropped files or folders; the drop is ended.
std::filesystem::path FirstDropped(HDROP drop);

}  // namespace win
