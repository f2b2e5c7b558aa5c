#include <QApplication>

#include "core/decimal_mark.h"
#include "ui/Unit3.h"
#include "ui/Unit4.h"
#include "ui/platform.h"
#include "ui/settings_watch.h"
#include "ui/standard_texts.h"
#include "ui/window_font.h"

int main(int argc, char* argv[]) {
  // At process start number text uses the user's regional separator; the main
  // window's creation sets "." before the first calculation.
  core::SetDecimalMark(ui::platform::RegionalDecimalMark());

  QApplication application(argc, argv);
  // Qt's own texts (context menus, standard buttons) in Russian, like the rest.
  ui::LoadRussianQtTexts(application);
  // Lets the desktop match the window to its desktop entry and icon (Wayland).
  QGuiApplication::setDesktopFileName(QStringLiteral(COORDCALC_APP_ID));
  // Before any window exists, so that every window and box of the program uses it.
  QApplication::setFont(ui::WindowFont());
  // When the host announces changed settings the regional separator comes back.
  ui::platform::ForwardSettingsAnnouncements(application);
  ui::WatchSettingsAnnouncements(application, ui::platform::RegionalDecimalMark);

  // The taskbar button: Qt gives each top-level window its own entry with the
  // window's caption and icon, and the main window is the only one shown at start.

  // Hidden until the event loop runs; FormCreate has run by now.
  TForm3 Form3;

  // The About window, hidden; it belongs to Form3 and is destroyed with it.
  Form4 = new TForm4(&Form3);

  Form3.show();
  // Ends when the main window is closed or Exit is chosen, with exit code 0.
  return QApplication::exec();
}
