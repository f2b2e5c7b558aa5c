#pragma once

#include <windows.h>

#include "presenter/window_description.h"
#include "win/row_layout.h"
#include "win/window_font.h"

// The native control for each kind of control the layout-file window's
// description names, and the room each takes in its band.
namespace win {

// A child of `parent` with the id given: captioned, named for screen readers
// where its caption does not name it, and holding what its kind holds from
// the start (a field's hint, a choice's entries at the first, a table's
// columns, an excerpt's tab stops). None for the pictures, a pane of the
// window's own.
HWND MakeNativeControl(HWND parent, const presenter::Control& control, int id, UINT dots_per_inch);

// The control's cell in its band's row: its described width, at least its
// caption's for a label or a button; a label as high as its text, a choice
// with its list open below it.
RowCell CellOf(const presenter::Control& control, HWND made, const WindowFont& font, UINT dots_per_inch, int band_height);

}  // namespace win
