#pragma once

#include <QRect>
#include <QSize>

namespace ui {

// The window is designed in pixels at 96 dpi, where its font is 13 px high. When
// the font in use has another text height, every place and size is scaled by the
// ratio of the two heights, rounded to the nearest pixel (halves away from zero).
int ScaleToTextHeight(int design_length, int text_height);
QSize ScaleToTextHeight(QSize design_size, int text_height);
QRect ScaleToTextHeight(const QRect& design_rect, int text_height);

}  // namespace ui
