#pragma once

#include <windows.h>

#include <cstddef>
#include <string_view>

// A control's text, enabled state or progress set only when it changes:
// each change repaints the control.
namespace win {

// True when the text was new.
bool SetTextIfNew(HWND control, std::u16string_view text);
// A control about to go grey hands the focus to the next one of its dialog
// first, else the keyboard is lost.
void SetEnabledIfNew(HWND control, bool enabled);
void SetProgressIfNew(HWND bar, std::size_t done, std::size_t total);

}  // namespace win
