/*
 * Lets a widget take local files by drag and drop through an event filter, with no subclass of the
 * widget; the callback runs inside the drop event.
 */
#include "ui/file_drops.h"

#include <QDropEvent>
#include <QMimeData>
#include <QWidget>

namespace ui {
namespace {

class DropTaker : public QObject {
 public:
  // Parented to the widget, the filter is deleted with it.
  DropTaker(QWidget& widget, std::function<void(const std::filesystem::path&)> dropped)
      : QObject(&widget), dropped_(std::move(dropped)) {}

  bool eventFilter(QObject* /*watched*/, QEvent* event) override {
    if (event->type() != QEvent::DragEnter && event->type() != QEvent::Drop) return false;
    auto* drop = static_cast<QDropEvent*>(event);  // a QDragEnterEvent is one
    const QList<QUrl> urls = drop->mimeData()->urls();
    // Returning false leaves other drags, such as text or web links, to the widget's own handling.
    if (urls.isEmpty() || !urls.front().isLocalFile()) return false;
    // The drag-enter must be accepted too, or Qt sends no drop.
    drop->acceptProposedAction();
    if (event->type() == QEvent::Drop) dropped_(std::filesystem::path(urls.front().toLocalFile().toStdU16String()));
    return true;
  }

 private:
  std::function<void(const std::filesystem::path&)> dropped_;
};

}  // namespace

void TakeFileDrops(QWidget& widget, std::function<void(const std::filesystem::path&)> dropped) {
  widget.setAcceptDrops(true);
  widget.installEventFilter(new DropTaker(widget, std::move(dropped)));
}

}  // namespace ui
