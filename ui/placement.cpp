#include "ui/placement.h"

#include <QEvent>
#include <QMargins>
#include <QObject>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include "shell/placement.h"
#include "ui/shell_types.h"

namespace ui {

QPoint CentredPlacement(const QRect& area, QSize outer_size) {
  return ToQPoint(shell::CentredPlacement(ToShell(area), ToShell(outer_size)));
}

namespace {

QMargins FrameOf(const QWidget& window) {
  const QWindow* handle = window.windowHandle();
  return handle != nullptr ? handle->frameMargins() : QMargins();
}

// Watches the window's events: places it at its first showing, and once more
// when the window manager's frame becomes known; then it watches no more.
class FirstShowCentring : public QObject {
 public:
  FirstShowCentring(QWidget& window, CentringArea area) : QObject(&window), window_(window), area_(area) {
    window.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != &window_) return false;
    if (!shown_) {
      if (event->type() != QEvent::Show) return false;
      shown_ = true;
      const QMargins own = FrameOf(window_);
      Place(own.isNull() ? StandInFrame() : own);
      if (!own.isNull()) window_.removeEventFilter(this);
    } else if (const QMargins own = FrameOf(window_); !own.isNull()) {
      // The platform caches the margins, so asking at each event until they
      // are known costs next to nothing.
      Place(own);
      window_.removeEventFilter(this);
    }
    return false;
  }

 private:
  // An owner's frame, when there is one on screen: the window manager most
  // likely gives this window the same, so the first place is already right.
  QMargins StandInFrame() const {
    const QWidget* owner = window_.parentWidget();
    return owner != nullptr ? FrameOf(*owner->window()) : QMargins();
  }

  void Place(const QMargins& frame) {
    QScreen* screen = window_.screen();
    const QRect area = area_ == CentringArea::Desktop ? screen->virtualGeometry() : screen->availableGeometry();
    window_.resize(window_.size().boundedTo(area.size().shrunkBy(frame)));
    const QPoint outer_corner = CentredPlacement(area, window_.size().grownBy(frame));
    // Placed by the client area's corner: X11 window managers differ in how
    // they read a request for the frame's corner.
    window_.windowHandle()->setPosition(outer_corner + QPoint(frame.left(), frame.top()));
  }

  QWidget& window_;
  const CentringArea area_;
  bool shown_ = false;
};

}  // namespace

void CentreWhenFirstShown(QWidget& window, CentringArea area) { new FirstShowCentring(window, area); }

}  // namespace ui
