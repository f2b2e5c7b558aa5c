#pragma once

#include <QRect>
#include <QSize>

#include "shell/density.h"

namespace ui {

// The shell's density rule on Qt's sizes and rectangles: places and sizes
// designed at a text height of 13 px, scaled to the font's.
using shell::ScaleToTextHeight;
QSize ScaleToTextHeight(QSize design_size, int text_height);
QRect ScaleToTextHeight(const QRect& design_rect, int text_height);

}  // namespace ui
