#pragma once

#include <windows.h>

#include <functional>

namespace win {

// Enter in a one-line field does the field's own action (loads what was
// typed, say) instead of going to the dialog manager, which would beep.
void TakeEnter(HWND field, std::function<void()> entered);

}  // namespace win
