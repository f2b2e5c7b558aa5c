// Linux (and other X11/Wayland hosts): everything goes through Qt and the C
// library.
#include <langinfo.h>
#include <locale.h>

#include <QDesktopServices>
#include <QUrl>
#include <QWidget>
#include <QWindow>

#include "ui/platform.h"

namespace ui::platform {

void KeepOnTop(QWidget& window, bool on) {
  // QWidget::setWindowFlag() would destroy and re-create the native window,
  // moving it by its frame. Changing the flags on the existing QWindow only
  // sends the window manager the "above" state.
  Qt::WindowFlags flags = window.windowFlags();
  flags.setFlag(Qt::WindowStaysOnTopHint, on);
  window.overrideWindowFlags(flags);
  if (QWindow* native = window.windowHandle()) native->setFlags(flags);
}

void OpenWebAddress(const QString& address, QWidget* /*parent: X11 has no owner for a browser*/) {
  // Starts xdg-open (or a known browser) detached; false only says that no
  // program could be started, which the user is not told.
  QDesktopServices::openUrl(QUrl(address, QUrl::StrictMode));
}

char16_t RegionalDecimalMark() {
  // newlocale() reads LC_ALL / LC_NUMERIC / LANG now, without touching the
  // process's own locale; it fails when that locale is not installed.
  const locale_t regional = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(nullptr));
  if (regional == static_cast<locale_t>(nullptr)) return u'.';
  const QString separator = QString::fromUtf8(nl_langinfo_l(RADIXCHAR, regional));
  freelocale(regional);
  if (separator.isEmpty()) return u'.';
  const QChar first = separator.front();
  if (first.isSurrogate() || first == QChar::ReplacementCharacter) return u'.';
  return first.unicode();
}

void ForwardSettingsAnnouncements(QCoreApplication& /*app*/) {}

}  // namespace ui::platform
