#pragma once

#include <QPointer>
#include <QTextEdit>
#include <QWidget>

// The About window: one fixed text in a read-only box. It belongs to the main
// window, so it stays in front of it and has no taskbar entry of its own.
// Start-up creates it hidden; the About command shows it; closing only hides it.
class TForm4 : public QWidget {
  Q_OBJECT

 public:
  explicit TForm4(QWidget* owner);

  QTextEdit* const Memo1;
};

// The program's one About window, created at start-up. It belongs to the main
// window and goes with it, which clears this pointer.
extern QPointer<TForm4> Form4;
