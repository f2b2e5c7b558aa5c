#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace ui {

// Where the window's outer frame goes when it is first shown: centred on the
// desktop (all monitors together), each half rounded toward zero, and never left
// of or above the desktop's top-left corner.
QPoint CentredPlacement(const QRect& desktop, QSize outer_size);

}  // namespace ui
