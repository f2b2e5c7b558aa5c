#pragma once

#include <windows.h>

#include "shell/form3_layout.h"

namespace win {

// Draws an owner-drawn static of the control table: a divider line filled
// with the button-shadow colour, or a label's text on the button face.
//
// A label that does not wrap places every character at the advance that
// GetTextExtentExPointW measures, so the text takes exactly the width the
// layout measured: plain DrawTextW may lay glyphs out a little wider than
// the measurement on some hosts (Wine), which cut the last letters of labels
// sized to their text. A label that wraps breaks its text at spaces only, as
// the shared line-breaking rule says, and draws each line the same way.
void DrawTableStatic(const DRAWITEMSTRUCT& item, const shell::ControlDef& control, HFONT font);

}  // namespace win
