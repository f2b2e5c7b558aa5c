#include "ui/settings_watch.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <utility>

#include "core/decimal_mark.h"

namespace ui {
namespace {

class SettingsWatch final : public QObject {
 public:
  SettingsWatch(QCoreApplication& app, std::function<char16_t()> read_regional_mark)
      : QObject(&app), read_regional_mark_(std::move(read_regional_mark)) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    // A filter on the application sees every object's events; the
    // announcement is the one addressed to the application itself.
    if (watched == parent() && event->type() == QEvent::LocaleChange) {
      core::SetDecimalMark(read_regional_mark_());
    }
    return false;
  }

 private:
  std::function<char16_t()> read_regional_mark_;
};

}  // namespace

void WatchSettingsAnnouncements(QCoreApplication& app, std::function<char16_t()> read_regional_mark) {
  app.installEventFilter(new SettingsWatch(app, std::move(read_regional_mark)));
}

}  // namespace ui
