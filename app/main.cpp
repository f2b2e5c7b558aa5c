#include <QApplication>

#include "ui/Unit3.h"
#include "ui/window_font.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  // Before any window exists, so that every window and box of the program uses it.
  QApplication::setFont(ui::WindowFont());

  // The taskbar button: Qt gives each top-level window its own entry with the
  // window's caption and icon, and the main window is the only one shown at start.

  // Hidden until the event loop runs; FormCreate has run by now.
  TForm3 Form3;

  // The About window, Form4, is created here, hidden.

  Form3.show();
  // Ends when the main window is closed or Exit is chosen, with exit code 0.
  return QApplication::exec();
}
