// The box that shows an error that ended an event handler.
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <memory>

#include "ui/error_box.h"

// Checks the error box in two ways: built by MakeErrorBox and inspected without being shown, and
// run through ShowErrorBox until a click closes it. The rule for the closing full stop is also
// tested on its own through ErrorBoxText, with rows that differ in their last character.
class ErrorBoxTest : public QObject {
  Q_OBJECT

 private slots:
  void error_box();
  void error_box_text_data();
  void error_box_text();
  void real_error_box_is_modal_and_closes();
};

void ErrorBoxTest::error_box() {
  const std::unique_ptr<QMessageBox> box = ui::MakeErrorBox(nullptr, QStringLiteral("Floating point overflow"));
  QCOMPARE(box->icon(), QMessageBox::Critical);
  QCOMPARE(box->standardButtons(), QMessageBox::StandardButtons(QMessageBox::Ok));
  QCOMPARE(box->buttons().size(), 1);
  QCOMPARE(box->windowTitle(), QStringLiteral("ui_error_box_test"));
  QCOMPARE(box->text(), QStringLiteral("Floating point overflow."));
  QCOMPARE(box->windowModality(), Qt::ApplicationModal);
}

void ErrorBoxTest::error_box_text_data() {
  QTest::addColumn<QString>("message");
  QTest::addColumn<QString>("shown");
  QTest::newRow("letter") << "Floating point overflow" << "Floating point overflow.";
  QTest::newRow("full stop") << "Done." << "Done.";
  QTest::newRow("quote") << "'x' is not a valid floating point value"
                         << "'x' is not a valid floating point value.";
  // In character codes ')' is 0x29 and '-' is 0x2D, both below '.' at 0x2E; '/' is 0x2F, just
  // above it, and gets the full stop.
  QTest::newRow("')' sorts before '.'") << "value (x)" << "value (x)";
  QTest::newRow("'-' sorts before '.'") << "a -" << "a -";
  QTest::newRow("'/' sorts after '.'") << "a/" << "a/.";
  QTest::newRow("Cyrillic") << "Ошибка" << "Ошибка.";
  QTest::newRow("empty") << "" << "";
}

void ErrorBoxTest::error_box_text() {
  QFETCH(QString, message);
  QFETCH(QString, shown);
  QCOMPARE(ui::ErrorBoxText(message), shown);
}

void ErrorBoxTest::real_error_box_is_modal_and_closes() {
  QString seen;
  // ShowErrorBox returns only after the box is closed, so the click has to be queued first; it
  // then runs inside the box's own event loop.
  QTimer::singleShot(0, this, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    // Without an active message box seen stays empty, and the comparison at the end fails.
    if (!box) return;
    seen = box->text();
    box->button(QMessageBox::Ok)->click();
  });
  ui::ShowErrorBox(nullptr, QStringLiteral("Floating point overflow"));
  QCOMPARE(seen, QStringLiteral("Floating point overflow."));
}

QTEST_MAIN(ErrorBoxTest)
#include "error_box_test.moc"
