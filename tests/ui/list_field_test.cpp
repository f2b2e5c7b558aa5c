// The editable list fields as the user meets them in the main window: typing
// completes from the list, other edits and picks run the calculation once, and
// the program's own changes run nothing.
#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>

#include "form3_window.h"
#include "ui/list_field.h"
#include "ui/window_font.h"

class ListFieldTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QApplication::setFont(ui::WindowFont()); }

  void typing_completes_data();
  void typing_completes();
  void backspace_leaves_no_current_entry();
  void combobox1_takes_at_most_four_typed_characters();
  void other_lists_take_any_length();
  void enter_adds_no_entry();
  void picking_and_editing_run_calc_once_each();
  void leaving_a_field_changes_nothing();
  void empty_list_opens_an_empty_drop_down();
  void opening_a_list_highlights_the_entry_of_its_text_data();
  void opening_a_list_highlights_the_entry_of_its_text();
};

namespace {

// Where the user clicks to open a field's list.
QPoint ArrowOf(const QComboBox& list) {
  QStyleOptionComboBox option;
  option.initFrom(&list);
  option.editable = list.isEditable();
  option.subControls = QStyle::SC_All;
  return list.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, &list).center();
}

}  // namespace

void ListFieldTest::typing_completes_data() {
  QTest::addColumn<QString>("field");
  QTest::addColumn<QString>("keys");  // typed over the whole selected text
  QTest::addColumn<QStringList>("texts");       // after each key
  QTest::addColumn<QStringList>("selections");  // after each key
  QTest::addColumn<QList<int>>("calc_runs");    // caused by each key

  // 1 -> first entry starting with "1"; 6 -> "16" gives 1600; 8 -> "168" gives
  // 1680; 0 -> "1680" is the current entry already: no change, no calc.
  QTest::newRow("1680") << "ComboBox2" << "1680" << QStringList{"1024", "1600", "1680", "1680"}
                        << QStringList{"024", "00", "0", ""} << QList<int>{1, 1, 1, 0};
  // 0 -> "10" still 1024 (no calc); 0 -> "100" begins no entry: typed over "24";
  // 0 -> appended.
  QTest::newRow("1000") << "ComboBox2" << "1000" << QStringList{"1024", "1024", "100", "1000"}
                        << QStringList{"024", "24", "", ""} << QList<int>{1, 0, 1, 1};
  // Widths and heights share one list.
  QTest::newRow("7") << "ComboBox3" << "7" << QStringList{"720"} << QStringList{"20"} << QList<int>{1};
  QTest::newRow("7e38") << "ComboBox2" << "7e3" << QStringList{"720", "7e", "7e3"}
                        << QStringList{"20", "", ""} << QList<int>{1, 1, 1};
}

void ListFieldTest::typing_completes() {
  QFETCH(QString, field);
  QFETCH(QString, keys);
  QFETCH(QStringList, texts);
  QFETCH(QStringList, selections);
  QFETCH(QList<int>, calc_runs);
  test::Form3Window window;
  ui::ListField* list = window.List(field);
  QStringList shown_at_calc;
  connect(list, &ui::ListField::textChangedByUser, this, [&] { shown_at_calc << list->currentText(); });
  QSignalSpy calcs(list, &ui::ListField::textChangedByUser);
  list->lineEdit()->selectAll();
  for (qsizetype i = 0; i < keys.size(); ++i) {
    const qsizetype before = calcs.size();
    QTest::keyClick(list, keys[i].toLatin1());
    QCOMPARE(list->currentText(), texts[i]);
    QCOMPARE(list->lineEdit()->selectedText(), selections[i]);
    QCOMPARE(calcs.size() - before, calc_runs[i]);
    // calc ran with the text already shown.
    if (calc_runs[i] == 1) QCOMPARE(shown_at_calc.last(), texts[i]);
  }
  QCOMPARE(list->count(), 16);
  QVERIFY(window.errors.isEmpty());
}

void ListFieldTest::backspace_leaves_no_current_entry() {
  test::Form3Window window;
  ui::ListField* list = window.List("ComboBox2");
  QSignalSpy calcs(list, &ui::ListField::textChangedByUser);
  test::TypeOverAll(list, "1");  // 1024, entry 1024 current
  QCOMPARE(list->currentIndex(), 5);
  QTest::keyClick(list, Qt::Key_Backspace);  // removes the selected "024"
  QCOMPARE(list->currentText(), QStringLiteral("1"));
  QCOMPARE(list->currentIndex(), -1);
  QCOMPARE(calcs.size(), 2);
  // "10" completes to 1024 again; with no current entry that is a change.
  QTest::keyClick(list, '0');
  QCOMPARE(list->currentText(), QStringLiteral("1024"));
  QCOMPARE(list->lineEdit()->selectedText(), QStringLiteral("24"));
  QCOMPARE(calcs.size(), 3);
  QCOMPARE(window.Texts(test::kRatios), QStringList({"1.333", "1.250", "1.333", "1.250"}));
}

void ListFieldTest::combobox1_takes_at_most_four_typed_characters() {
  test::Form3Window window;
  ui::ListField* list = window.List("ComboBox1");
  QSignalSpy calcs(list, &ui::ListField::textChangedByUser);
  list->lineEdit()->end(false);
  QTest::keyClick(list, '5');
  QCOMPARE(list->currentText(), QStringLiteral("1005"));
  QTest::keyClick(list, '6');
  QCOMPARE(list->currentText(), QStringLiteral("1005"));
  QCOMPARE(calcs.size(), 1);
  // Length X for a source of 1005: 1005 / 1.25 = 804.
  QCOMPARE(window.Text("Edit20"), QStringLiteral("804"));
}

void ListFieldTest::other_lists_take_any_length() {
  test::Form3Window window;
  ui::ListField* list = window.List("ComboBox5");
  list->lineEdit()->end(false);
  QTest::keyClicks(list, "000000");
  QCOMPARE(list->currentText(), QStringLiteral("1024000000"));
  // A pasted text longer than QLineEdit's default limit of 32767 is kept whole.
  const QString long_text = QStringLiteral("7") + QString(40000, QLatin1Char('0'));
  list->lineEdit()->selectAll();
  list->lineEdit()->insert(long_text);
  QCOMPARE(list->currentText().size(), long_text.size());
}

void ListFieldTest::enter_adds_no_entry() {
  test::Form3Window window;
  ui::ListField* list = window.List("ComboBox2");
  test::TypeOverAll(list, "1000");
  QSignalSpy calcs(list, &ui::ListField::textChangedByUser);
  QTest::keyClick(list, Qt::Key_Return);
  QCOMPARE(list->count(), 16);
  QCOMPARE(list->currentText(), QStringLiteral("1000"));
  QCOMPARE(calcs.size(), 0);
}

void ListFieldTest::picking_and_editing_run_calc_once_each() {
  test::Form3Window window;
  ui::ListField* list = window.List("ComboBox3");
  QSignalSpy calcs(list, &ui::ListField::textChangedByUser);

  // Down picks the next entry: from no current entry, the first.
  QTest::keyClick(list, Qt::Key_Down);
  QCOMPARE(list->currentText(), QStringLiteral("720"));
  QCOMPARE(calcs.size(), 1);
  QCOMPARE(window.Text("Label14"), QStringLiteral("0.703"));  // 720 / 1024

  list->lineEdit()->selectAll();
  QTest::keyClick(list, Qt::Key_Delete);
  QCOMPARE(list->currentText(), QString());
  QCOMPARE(calcs.size(), 2);
  QCOMPARE(list->currentIndex(), -1);
  QCOMPARE(window.Text("Label14"), QStringLiteral("0.703"));  // empty input leaves it

  QApplication::clipboard()->setText(QStringLiteral("1366"));
  QTest::keyClick(list, Qt::Key_V, Qt::ControlModifier);
  QCOMPARE(list->currentText(), QStringLiteral("1366"));
  QCOMPARE(calcs.size(), 3);
  QCOMPARE(window.Text("Label14"), QStringLiteral("1.334"));

}

void ListFieldTest::leaving_a_field_changes_nothing() {
  test::Form3Window window;
  window.form->show();
  QApplication::setActiveWindow(window.form.get());
  QVERIFY(QTest::qWaitForWindowActive(window.form.get()));
  ui::ListField* list = window.List("ComboBox1");
  QTest::mouseClick(list->lineEdit(), Qt::LeftButton);
  QVERIFY(list->hasFocus());
  list->AppendChoice(QStringLiteral("1e2"));
  list->lineEdit()->selectAll();
  QApplication::clipboard()->setText(QStringLiteral("1e2"));
  QSignalSpy calcs(list, &ui::ListField::textChangedByUser);
  QTest::keyClick(list, Qt::Key_V, Qt::ControlModifier);
  QCOMPARE(calcs.size(), 1);
  // Focus moves on: the text equals an entry, which QComboBox would report as a
  // pick; the user changed nothing, so no calc runs.
  QTest::mouseClick(window.List("ComboBox3")->lineEdit(), Qt::LeftButton);
  QVERIFY(!list->hasFocus());
  QCOMPARE(list->currentText(), QStringLiteral("1e2"));
  QCOMPARE(calcs.size(), 1);
}

void ListFieldTest::empty_list_opens_an_empty_drop_down() {
  test::Form3Window window;
  window.form->show();
  QApplication::setActiveWindow(window.form.get());
  QVERIFY(QTest::qWaitForWindowActive(window.form.get()));
  ui::ListField* list = window.List("ComboBox1");
  QCOMPARE(list->count(), 0);
  QSignalSpy calcs(list, &ui::ListField::textChangedByUser);

  QTest::mouseClick(list, Qt::LeftButton, {}, ArrowOf(*list));
  QWidget* drop_down = QApplication::activePopupWidget();
  QVERIFY2(drop_down, "no drop-down opened");
  QVERIFY(drop_down->isVisible());
  // Right under the field, as wide as it, with nothing in it.
  const QRect field = QRect(list->mapToGlobal(QPoint(0, 0)), list->size());
  QCOMPARE(drop_down->geometry().left(), field.left());
  QVERIFY(drop_down->geometry().top() >= field.bottom());
  QCOMPARE(drop_down->width(), field.width());
  QVERIFY(drop_down->height() > 0);
  QCOMPARE(drop_down->findChildren<QAbstractItemView*>().size(), 0);

  QTest::keyClick(drop_down, Qt::Key_Escape);
  QCOMPARE(QApplication::activePopupWidget(), nullptr);
  QCOMPARE(list->currentText(), QStringLiteral("100"));
  QCOMPARE(list->count(), 0);
  QCOMPARE(calcs.size(), 0);
}

void ListFieldTest::opening_a_list_highlights_the_entry_of_its_text_data() {
  QTest::addColumn<QString>("field");
  QTest::addColumn<QString>("text");  // set by the program: no entry is current
  QTest::addColumn<int>("highlighted");
  QTest::newRow("start-up 1280, the 11th of 16") << "ComboBox3" << "1280" << 10;
  QTest::newRow("start-up 768") << "ComboBox4" << "768" << 1;
  QTest::newRow("1920, last: scrolled to") << "ComboBox5" << "1920" << 15;
  QTest::newRow("720, first") << "ComboBox2" << "720" << 0;
  QTest::newRow("no entry of that text: none") << "ComboBox2" << "1000" << -1;
}

void ListFieldTest::opening_a_list_highlights_the_entry_of_its_text() {
  QFETCH(QString, field);
  QFETCH(QString, text);
  QFETCH(int, highlighted);
  test::Form3Window window;
  window.form->show();
  QApplication::setActiveWindow(window.form.get());
  QVERIFY(QTest::qWaitForWindowActive(window.form.get()));
  ui::ListField* list = window.List(field);
  list->setEditText(text);
  QCOMPARE(list->currentIndex(), -1);
  QSignalSpy calcs(list, &ui::ListField::textChangedByUser);

  QTest::mouseClick(list, Qt::LeftButton, {}, ArrowOf(*list));
  QAbstractItemView* entries = list->view();
  QVERIFY(entries->isVisible());
  const QModelIndexList selected = entries->selectionModel()->selectedIndexes();
  if (highlighted < 0) {
    QCOMPARE(selected.size(), 0);
    QVERIFY(!entries->currentIndex().isValid());
  } else {
    QCOMPARE(entries->currentIndex().row(), highlighted);
    QCOMPARE(selected.size(), 1);
    QCOMPARE(selected.first().row(), highlighted);
    QVERIFY(entries->viewport()->rect().contains(entries->visualRect(entries->currentIndex())));
  }
  // Opening the list changes neither the text nor the current entry.
  QCOMPARE(list->currentText(), text);
  QCOMPARE(list->currentIndex(), -1);
  QCOMPARE(calcs.size(), 0);
  list->hidePopup();
}

QTEST_MAIN(ListFieldTest)
#include "list_field_test.moc"
