#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace win {

// What a screen reader says for a control beyond what the control says of
// itself: a name (a field's, which has no caption of its own) and a
// description (what a value label's number means). An empty text leaves the
// control's own. Everything else comes from the control's standard accessible
// object. The accessibility library is loaded when a reader first asks.
void DescribeForScreenReaders(HWND control, std::u16string name, std::u16string description);

// The window class of a label whose number a screen reader reads with what it
// means: the system's static control, superclassed, its class's procedure
// giving the description, so that a label set on every keystroke gets its
// messages without a subclass's lookup. Readers still know it as a static
// (RealGetWindowClass); its name stays its text. Registered once per process.
const wchar_t* DescribedLabelClass(HINSTANCE instance);

// The description of a label made of DescribedLabelClass.
void DescribeLabel(HWND label, std::u16string description);

// Names the control made next under the parent: a static label, not shown,
// just before it in tab order, which is where a screen reader takes the name
// of a field that has no caption of its own (an edit) from. For a field whose
// visible label is shared with others, or that has none.
void NameNextControl(HWND parent, std::u16string_view name);

}  // namespace win
