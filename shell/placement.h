#pragma once

#include "shell/geometry.h"

namespace shell {

// Where a window's outer frame goes when it is first shown: centred on the
// area (the desktop spanning all monitors, or a screen's work area), each half
// rounded toward zero, and never left of or above the area's top-left corner.
Point CentredPlacement(const Rect& area, Size outer_size);

}  // namespace shell
