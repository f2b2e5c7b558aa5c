#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace ui {

// The shell's centred placement of a window's outer frame on an area, in Qt's
// geometry.
QPoint CentredPlacement(const QRect& area, QSize outer_size);

// The rectangle a window is centred on when it is first shown.
enum class CentringArea {
  Desktop,   // all monitors together
  WorkArea,  // the window's screen without the panels and docks
};

// Centres the window, frame included, on the area the first time it is shown,
// made smaller first when it is larger than the area (down to its minimum
// size); later showings keep it where it was left. On X11 the frame's size is known
// only once the window manager has framed the window: until then an owner's
// frame stands in for it, and the window is placed again once its own is known.
void CentreWhenFirstShown(QWidget& window, CentringArea area);

}  // namespace ui
