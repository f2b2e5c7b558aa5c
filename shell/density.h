#pragma once

#include "shell/geometry.h"

namespace shell {

// The windows are designed in pixels at 96 dpi, where their font is 13 px
// high. When the font in use has another text height (another screen density,
// or a substituted face), every place and size is scaled by the ratio of the
// two heights, rounded to the nearest pixel (halves away from zero).
int ScaleToTextHeight(int design_length, int text_height);
Size ScaleToTextHeight(Size design_size, int text_height);
Rect ScaleToTextHeight(const Rect& design_rect, int text_height);

// The font's character height in pixels: 8 points at the given dots per inch,
// rounded to the nearest pixel (11 at 96 dpi).
int FontPixelHeight(int points, int dots_per_inch);

}  // namespace shell
