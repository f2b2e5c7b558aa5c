#pragma once

#include <windows.h>

#include <string>

namespace win {

// What a screen reader says for a control beyond what the control says of
// itself: a name (a field's, which has no caption of its own) and a
// description (what a value label's number means). An empty text leaves the
// control's own. Everything else comes from the control's standard accessible
// object. The accessibility library is loaded when a reader first asks.
void DescribeForScreenReaders(HWND control, std::u16string name, std::u16string description);

}  // namespace win
