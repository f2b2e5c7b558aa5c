#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace ui {

// Where the window's outer frame goes when it is first shown: centred on the
// area, each half rounded toward zero, and never left of or above the area's
// top-left corner.
QPoint CentredPlacement(const QRect& area, QSize outer_size);

// The rectangle a window is centred on when it is first shown.
enum class CentringArea {
  Desktop,   // all monitors together
  WorkArea,  // the window's screen without the panels and docks
};

// Centres the window, frame included, on the area the first time it is shown;
// later showings keep it where it was left. On X11 the frame's size is known
// only once the window manager has framed the window: until then an owner's
// frame stands in for it, and the window is placed again once its own is known.
void CentreWhenFirstShown(QWidget& window, CentringArea area);

}  // namespace ui
