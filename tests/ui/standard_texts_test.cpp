// Qt's own texts in the program's windows are Russian once start-up has loaded
// Qt's translations, whatever the user's language.
#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTextEdit>
#include <memory>

#include "form3_window.h"
#include "ui/Unit4.h"
#include "ui/standard_texts.h"
#include "ui/window_font.h"

namespace {

// A menu item's caption as shown: no access-key mark, no shortcut column.
QStringList Captions(const QMenu& menu) {
  QStringList captions;
  for (const QAction* action : menu.actions()) {
    if (action->isSeparator()) continue;
    // The access-key marks go first, then the part before the tab is kept: "&Копировать", a tab
    // and "Ctrl+C" give "Копировать". A text without a tab is kept whole.
    captions << action->text().remove(QLatin1Char('&')).section(QLatin1Char('\t'), 0, 0);
  }
  return captions;
}

bool IsRussian(const QString& caption) {
  // The anchors make the whole caption count, and the plus sign refuses an empty one. Ё and ё are
  // listed separately because they lie outside the ranges А-Я and а-я; without them "Выделить всё"
  // would fail.
  static const QRegularExpression cyrillic(QStringLiteral("^[А-Яа-яЁё ]+$"));
  return cyrillic.match(caption).hasMatch();
}

}  // namespace

class StandardTextsTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void select_all_is_russian_in_every_text_control_data();
  void select_all_is_russian_in_every_text_control();
  void context_menus_are_russian_data();
  void context_menus_are_russian();
  void standard_buttons_are_russian_data();
  void standard_buttons_are_russian();
};

// Qt Test runs this once before the other tests, which rely on the translations it loads, and
// skips them if it fails. The English check has to precede the load, since it would fail
// afterwards.
void StandardTextsTest::initTestCase() {
  QApplication::setFont(ui::WindowFont());
  // Before: Qt's English, as for a program that loads nothing.
  QCOMPARE(QCoreApplication::translate("QLineEdit", "Select All"), QStringLiteral("Select All"));
  QVERIFY2(ui::LoadRussianQtTexts(*QCoreApplication::instance()), "Qt's Russian translations not found");
}

void StandardTextsTest::select_all_is_russian_in_every_text_control_data() {
  // Qt looks a text up by context as well as by source, so "Select All" has a separate translation
  // for each class of control, and one can be present without the other.
  QTest::addColumn<QByteArray>("context");
  QTest::newRow("single-line fields") << QByteArray("QLineEdit");
  QTest::newRow("the About text box") << QByteArray("QWidgetTextControl");
}

void StandardTextsTest::select_all_is_russian_in_every_text_control() {
  QFETCH(QByteArray, context);
  QCOMPARE(QCoreApplication::translate(context.constData(), "Select All"),
           QStringLiteral("Выделить всё"));
}

// The context menu the user opens with the right mouse button, on each kind of
// text control of the two windows.
void StandardTextsTest::context_menus_are_russian_data() {
  QTest::addColumn<QString>("control");
  QTest::newRow("list field") << "ComboBox1";
  QTest::newRow("result field") << "Edit12";
  QTest::newRow("About text box") << "Memo1";
}

void StandardTextsTest::context_menus_are_russian() {
  QFETCH(QString, control);
  test::Form3Window window;
  auto* about = new TForm4(window.form.get());
  // createStandardContextMenu() hands the menu to the caller. The pointer is declared after
  // window, so the menu is destroyed first, while its control still exists.
  std::unique_ptr<QMenu> menu;
  if (control == QLatin1String("Memo1")) {
    menu.reset(about->Memo1->createStandardContextMenu());
  } else if (auto* list = window.form->findChild<QComboBox*>(control)) {
    menu.reset(list->lineEdit()->createStandardContextMenu());
  } else {
    menu.reset(window.Control<QLineEdit>(control)->createStandardContextMenu());
  }
  const QStringList captions = Captions(*menu);
  QVERIFY(captions.contains(QStringLiteral("Выделить всё")));
  // A menu holding nothing but "Select All" would satisfy the check above and the loop below, so a
  // second caption is demanded.
  QVERIFY(captions.size() >= 2);
  for (const QString& caption : captions) QVERIFY2(IsRussian(caption), qPrintable(caption));
}

void StandardTextsTest::standard_buttons_are_russian_data() {
  QTest::addColumn<int>("button");
  QTest::addColumn<QString>("caption");
  QTest::newRow("Cancel") << int(QDialogButtonBox::Cancel) << "Отмена";
  QTest::newRow("Close") << int(QDialogButtonBox::Close) << "Закрыть";
  QTest::newRow("Yes") << int(QDialogButtonBox::Yes) << "Да";
  QTest::newRow("No") << int(QDialogButtonBox::No) << "Нет";
}

void StandardTextsTest::standard_buttons_are_russian() {
  QFETCH(int, button);
  QFETCH(QString, caption);
  // The box is built with just the one button, which button() then finds by the same value.
  const QDialogButtonBox box{QDialogButtonBox::StandardButtons(button)};
  QCOMPARE(box.button(QDialogButtonBox::StandardButton(button))->text().remove(QLatin1Char('&')), caption);
}

QTEST_MAIN(StandardTextsTest)
#include "standard_texts_test.moc"
