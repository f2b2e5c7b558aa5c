// The main window as built: every control in its place with its settings, the
// menu, the focus rules, the first results, and the end of the run.
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QShortcut>
#include <QClipboard>
#include <QTest>
#include <QTimer>

#include "form3_window.h"
#include "ui/Unit3.h"
#include "ui/list_field.h"
#include "ui/space_wrap_label.h"
#include "ui/window_font.h"

// Builds the main window anew for each test and checks it from the outside: geometry and settings
// against a table, then the menu, the focus, the calculated texts and the way the program ends.
// Controls are looked up by object name, so the names in the tables must match those given in the
// window. Input goes in as typed or pasted text, results are read back as the texts on display,
// and errors are collected in window.errors instead of being waited for in a box.
class Form3Test : public QObject {
  Q_OBJECT

 private slots:
  // Runs once before the other tests. The font has to be set before the first window is built,
  // because the pixel positions and widths below hold for a text height of 13.
  void initTestCase() { QApplication::setFont(ui::WindowFont()); }

  // Qt Test pairs the two by name: it calls controls_data() for the rows and then runs controls()
  // once for each row.
  void controls_data();
  void controls();
  void window_settings();
  void menu();
  void no_tab_stops_and_no_first_focus();
  void first_display_values();
  void lists_at_start();
  void ratio_label_shows_a_long_number_on_its_first_line_data();
  void ratio_label_shows_a_long_number_on_its_first_line();
  void overflow_shows_the_error_and_the_window_goes_on();
  void exit_ends_the_loop_with_code_0();
};

// --- the layout table ---

enum Kind { Divider, Label, Result, List, Button };
// Fixed and Wrap controls must match their rectangle exactly. For ToText the rectangle gives only
// the anchored edge, the top and an approximate width. Wrap also demands a ui::SpaceWrapLabel.
enum Sizing { Fixed, ToText, Wrap };
Q_DECLARE_METATYPE(Kind)
Q_DECLARE_METATYPE(Sizing)

void Form3Test::controls_data() {
  // The enums travel as plain int: QFETCH must name the same type as the column, and the values in
  // a row must follow the order of the columns.
  QTest::addColumn<int>("kind");
  QTest::addColumn<QRect>("rect");
  QTest::addColumn<QString>("text");  // initial text as created, before FormCreate's calc
  QTest::addColumn<int>("align");
  QTest::addColumn<int>("sizing");
  QTest::addColumn<QString>("accessible");  // name of fields, description of ratio labels

  // These are horizontal flags only; controls() adds the top alignment for labels. For a ToText
  // label the flag also chooses which edge stays in place.
  const int L = Qt::AlignLeft, R = Qt::AlignRight, C = Qt::AlignHCenter;
  auto row = [](const char* name, Kind kind, QRect rect, const QString& text, int align, Sizing sizing,
                const QString& accessible = {}) {
    // The row name doubles as the object name that controls() searches for, so a renamed control
    // needs its row renamed too.
    QTest::newRow(name) << int(kind) << rect << text << align << int(sizing) << accessible;
  };
  row("Splitter2", Divider, {0, 0, 350, 1}, "", L, Fixed);
  // The right edge is what counts here: 16 + 70 = 86, the same edge as "координаты" at 10 + 76 and
  // "длины" at 14 + 72. If the font makes the text one pixel wider, x becomes 15 and the edge
  // stays at 86.
  row("Label5", Label, {16, 9, 70, 13}, "Значение для", R, ToText);
  row("Label21", Label, {98, 11, 51, 13}, "X", C, Fixed);
  row("Label22", Label, {149, 10, 51, 13}, "Y", C, Fixed);
  row("Label23", Label, {207, 9, 49, 13}, "X(y)", C, Fixed);
  row("Label24", Label, {264, 9, 48, 13}, "Y(x)", C, Fixed);
  row("Label26", Label, {10, 31, 76, 18}, "координаты", R, Fixed);
  // Rectangles are relative to the central widget, so the menu bar is not counted. This field ends
  // at 98 + 51 = 149, exactly where Edit13 begins.
  row("Edit12", Result, {98, 28, 51, 21}, "", C, Fixed, "Координата X");
  row("Edit13", Result, {149, 28, 51, 21}, "", C, Fixed, "Координата Y");
  row("Edit14", Result, {207, 28, 51, 21}, "", C, Fixed, "Координата X(y)");
  row("Edit18", Result, {264, 28, 51, 21}, "", C, Fixed, "Координата Y(x)");
  row("Label27", Label, {14, 57, 72, 13}, "длины", R, Fixed);
  row("Edit20", Result, {98, 55, 51, 21}, "", C, Fixed, "Длина X");
  row("Edit21", Result, {149, 55, 51, 21}, "", C, Fixed, "Длина Y");
  row("Edit22", Result, {207, 55, 51, 21}, "", C, Fixed, "Длина X(y)");
  row("Edit19", Result, {264, 55, 51, 21}, "", C, Fixed, "Длина Y(x)");
  row("Label4", Label, {44, 82, 272, 13}, "X    - значение для X с сохранением пикс.размеров", R, Fixed);
  row("Label8", Label, {44, 97, 272, 13}, "Y    - значение для Y с сохранением пикс.размеров", R, Fixed);
  row("Label10", Label, {37, 111, 278, 13}, "X(y) - значение для X   под изменение размера по Y", R, Fixed);
  row("Label20", Label, {37, 125, 278, 13}, "Y(x) - значение для Y   под изменение размера по X", R, Fixed);
  row("Splitter3", Divider, {11, 150, 326, 1}, "", L, Fixed);
  row("Label1", Label, {27, 165, 99, 13}, "Исходное значение", L, Fixed);
  row("ComboBox1", List, {139, 162, 60, 21}, "100", L, Fixed, "Исходное значение");
  row("Button1", Button, {214, 162, 108, 21}, "Запомнить", C, Fixed);
  row("Splitter1", Divider, {11, 198, 326, 1}, "", L, Fixed);
  row("Label2", Label, {21, 207, 102, 13}, "Разрешение  экрана", R, ToText);
  row("Label3", Label, {140, 207, 49, 13}, "Исходное", L, ToText);
  row("Label16", Label, {218, 207, 31, 13}, "Новое", L, ToText);
  row("Label7", Label, {275, 207, 54, 13}, "Изменение", L, ToText);
  row("Label12", Label, {83, 234, 40, 13}, "Ширина", R, ToText);
  row("ComboBox2", List, {136, 231, 60, 21}, "1024", L, Fixed, "Исходная ширина экрана");
  row("ComboBox3", List, {207, 231, 60, 21}, "1280", L, Fixed, "Новая ширина экрана");
  // The empty text means that the text is not compared: this label shows a calculated ratio, which
  // first_display_values() covers.
  row("Label14", Label, {273, 234, 57, 18}, "", C, Wrap, "Изменение ширины");
  row("Label9", Label, {86, 261, 37, 13}, "Высота", R, ToText);
  row("ComboBox4", List, {136, 258, 60, 21}, "768", L, Fixed, "Исходная высота экрана");
  row("ComboBox5", List, {207, 258, 60, 21}, "1024", L, Fixed, "Новая высота экрана");
  row("Label15", Label, {273, 261, 57, 18}, "", C, Wrap, "Изменение высоты");
  row("Label11", Label, {16, 287, 107, 13}, "Соотношение сторон", R, ToText);
  row("Label13", Label, {137, 288, 50, 13}, "", C, Wrap, "Соотношение сторон исходного экрана");
  row("Label17", Label, {207, 288, 56, 13}, "", C, Wrap, "Соотношение сторон нового экрана");
}

void Form3Test::controls() {
  QFETCH(int, kind);
  QFETCH(QRect, rect);
  QFETCH(QString, text);
  QFETCH(int, align);
  QFETCH(int, sizing);
  QFETCH(QString, accessible);
  test::Form3Window window;
  // isVisible() is true only when the window itself is shown, so the visibility check below needs
  // this call.
  window.form->show();
  const QString name = QString::fromLatin1(QTest::currentDataTag());
  const QList<QWidget*> named = window.form->findChildren<QWidget*>(name);
  // Exactly one match is required: a missing control and a name used twice both fail here, before
  // first() is called.
  QCOMPARE(named.size(), 1);
  QWidget* control = named.first();
  QCOMPARE(control->parentWidget(), window.form->centralWidget());
  QVERIFY(control->isVisible());
  QVERIFY(control->isEnabled());
  // The bit is tested rather than the whole policy, because Qt::StrongFocus and Qt::WheelFocus
  // contain Qt::TabFocus as well. Focus by click remains allowed.
  QVERIFY(!(control->focusPolicy() & Qt::TabFocus));
  QCOMPARE(control->font().family(), QStringLiteral("Coordcalc Tahoma"));
  QCOMPARE(control->font().pointSize(), 8);

  if (sizing == ToText) {
    // Sized to the text in the window font: the anchored edge stays, the width
    // comes from the font (within a pixel of the design).
    const QRect actual = control->geometry();
    // A right-aligned label grows to the left, so x + width is the fixed value; otherwise x is.
    if (align == Qt::AlignRight)
      QCOMPARE(actual.x() + actual.width(), rect.x() + rect.width());
    else
      QCOMPARE(actual.x(), rect.x());
    QCOMPARE(actual.y(), rect.y());
    QVERIFY2(qAbs(actual.width() - rect.width()) <= 1, qPrintable(QString::number(actual.width())));
    QCOMPARE(actual.height(), 13);
    // The width must equal the text's advance to the pixel; the tolerance of one pixel above
    // applies only to the design's number.
    QCOMPARE(actual.width(), control->fontMetrics().horizontalAdvance(text));
  } else {
    QCOMPARE(control->geometry(), rect);
  }

  switch (kind) {
    case Divider: {
      auto* line = qobject_cast<QFrame*>(control);
      QVERIFY(line);
      QCOMPARE(line->frameShape(), QFrame::NoFrame);
      QCOMPARE(line->backgroundRole(), QPalette::Dark);
      QVERIFY(line->autoFillBackground());
      break;
    }
    case Label: {
      auto* label = qobject_cast<QLabel*>(control);
      QVERIFY(label);
      if (!text.isEmpty()) QCOMPARE(label->text(), text);
      QCOMPARE(label->textFormat(), Qt::PlainText);
      // The comparison is for equality, so a label that also carries vertical centring fails.
      QCOMPARE(int(label->alignment()), align | Qt::AlignTop);
      // The ratio labels wrap at spaces only, by their own drawing: Qt's word
      // wrap, which also breaks inside words, is off everywhere.
      QCOMPARE(qobject_cast<ui::SpaceWrapLabel*>(label) != nullptr, sizing == Wrap);
      QVERIFY(!label->wordWrap());
      // A value label keeps its text as what a screen reader reads.
      QVERIFY(label->accessibleName().isEmpty());
      // Labels whose row gives no accessible text must have an empty description, because the
      // column defaults to an empty string.
      QCOMPARE(label->accessibleDescription(), accessible);
      // A fixed label does not grow with its text, so the text must fit the width given in the
      // table. ToText labels have had their width compared above.
      if (sizing == Fixed && !text.isEmpty())
        QVERIFY2(label->fontMetrics().horizontalAdvance(text) <= rect.width(), "text cut off");
      break;
    }
    case Result: {
      auto* edit = qobject_cast<QLineEdit*>(control);
      QVERIFY(edit);
      QVERIFY(edit->isReadOnly());
      // Result fields are centred both ways whatever the align column says, and their text is not
      // compared here.
      QCOMPARE(int(edit->alignment()), int(Qt::AlignCenter));
      QCOMPARE(edit->accessibleName(), accessible);
      break;
    }
    case List: {
      auto* list = qobject_cast<QComboBox*>(control);
      QVERIFY(list);
      QCOMPARE(list->currentText(), text);
      QVERIFY(list->isEditable());
      QCOMPARE(list->insertPolicy(), QComboBox::NoInsert);
      // An editable QComboBox gets a completer of its own by default, so its absence has to be
      // checked.
      QVERIFY(!list->completer());
      QCOMPARE(list->maxVisibleItems(), 8);
      QCOMPARE(list->accessibleName(), accessible);
      // The line edit inside the list is a widget with its own focus policy and could be a tab
      // stop even when the list is not.
      QVERIFY(!(list->lineEdit()->focusPolicy() & Qt::TabFocus));
      break;
    }
    case Button: {
      auto* button = qobject_cast<QPushButton*>(control);
      QVERIFY(button);
      QCOMPARE(button->text(), text);
      QVERIFY(!button->autoDefault());
      QVERIFY(!button->isDefault());
      break;
    }
  }
}

void Form3Test::window_settings() {
  test::Form3Window window;
  TForm3& form = *window.form;
  QCOMPARE(form.objectName(), QStringLiteral("Form3"));
  QVERIFY(!form.isVisible());  // the event loop shows it
  form.show();
  QCOMPARE(form.windowTitle(), QStringLiteral("Калькулятор координат и длин"));
  QCOMPARE(form.centralWidget()->size(), QSize(348, 312));
  QCOMPARE(form.centralWidget()->backgroundRole(), QPalette::Button);
  QVERIFY(form.centralWidget()->autoFillBackground());
  // The client area starts directly below the menu bar, so the positions in the table do not
  // depend on the height of the bar.
  QCOMPARE(form.centralWidget()->geometry().top(), form.menuBar()->height());
  // Fixed frame: no resizing, no maximising.
  QCOMPARE(form.minimumSize(), form.maximumSize());
  // Only the client height of 312 is fixed by the design. The bar's height depends on style and
  // font, so it is added from the live window.
  QCOMPARE(form.size(), QSize(348, 312 + form.menuBar()->height()));
  const Qt::WindowFlags flags = form.windowFlags();
  QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
  QVERIFY(!(flags & Qt::WindowContextHelpButtonHint));
  QVERIFY(flags & Qt::WindowMinimizeButtonHint);
  QVERIFY(flags & Qt::WindowCloseButtonHint);
  QVERIFY(flags & Qt::WindowSystemMenuHint);
  // The design's font: 8 pt, 13 px text height, so no density scaling here.
  QCOMPARE(form.font().family(), QStringLiteral("Coordcalc Tahoma"));
  QCOMPARE(form.font().pointSize(), 8);
  QCOMPARE(form.fontMetrics().height(), 13);
  // Without Cyrillic letters in the font Qt would draw the captions from a substitute font, with
  // other widths.
  QVERIFY(form.fontMetrics().inFont(QChar(u'Ж')));
  // The program's own 32 x 32 icon, not Qt's default.
  QVERIFY(form.windowIcon().availableSizes().contains(QSize(32, 32)));
  const QImage icon = form.windowIcon().pixmap(32, 32).toImage();
  QVERIFY(icon.hasAlphaChannel());
  // The corner pixel must be fully transparent; an alpha channel alone could still belong to an
  // opaque picture.
  QCOMPARE(icon.pixelColor(0, 0).alpha(), 0);
  QCOMPARE(form.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly).contains(form.centralWidget()),
           true);
}

void Form3Test::menu() {
  test::Form3Window window;
  TForm3& form = *window.form;
  QCOMPARE(form.menuBar()->objectName(), QStringLiteral("MainMenu1"));
  struct Item {
    const char* name;
    const char* caption;
  };
  const std::vector<std::pair<Item, std::vector<Item>>> expected = {
      {{"File1", "&Файл"}, {{"Adapt1", "&Пересчитать файлы разметки…"}, {"Exit1", "&Выход"}}},
      {{"Window1", "&Окно"}, {{"N1", "Поверх всех окон"}}},
      {{"Help1", "&Помощь"}, {{"N2", "О программе"}, {"N791", "Техподдержка"}}},
  };
  const QList<QAction*> headings = form.menuBar()->actions();
  // QCOMPARE leaves the test function on failure, so the loop below cannot index past the end of
  // either list.
  QCOMPARE(headings.size(), qsizetype(expected.size()));
  for (std::size_t h = 0; h < expected.size(); ++h) {
    QMenu* menu = headings[qsizetype(h)]->menu();
    QVERIFY(menu);
    QCOMPARE(menu->objectName(), QString::fromUtf8(expected[h].first.name));
    QCOMPARE(menu->title(), QString::fromUtf8(expected[h].first.caption));
    QCOMPARE(menu->font().family(), QStringLiteral("Coordcalc Tahoma"));
    const QList<QAction*> items = menu->actions();
    QCOMPARE(items.size(), qsizetype(expected[h].second.size()));
    for (qsizetype i = 0; i < items.size(); ++i) {
      QAction* item = items[i];
      QCOMPARE(item->objectName(), QString::fromUtf8(expected[h].second[std::size_t(i)].name));
      QCOMPARE(item->text(), QString::fromUtf8(expected[h].second[std::size_t(i)].caption));
      QVERIFY(!item->isSeparator());
      // The key F1 does not hang on a menu action; it is a separate QShortcut, looked up after the
      // loop.
      QVERIFY(item->shortcut().isEmpty());
      QVERIFY(item->icon().isNull());
      // This includes N1, the entry with a check mark, which must start switched off.
      QVERIFY(!item->isChecked());
    }
  }
  // F1 is taken by the window and does nothing.
  auto* help_key = form.findChild<QShortcut*>(QStringLiteral("Help1Shortcut"));
  QVERIFY(help_key);
  QCOMPARE(help_key->key(), QKeySequence(Qt::Key_F1));
}

void Form3Test::no_tab_stops_and_no_first_focus() {
  test::Form3Window window;
  window.form->show();
  QApplication::setActiveWindow(window.form.get());
  // An inactive window has no focus widget in any case, so the null checks below mean something
  // only after the window has become active.
  QVERIFY(QTest::qWaitForWindowActive(window.form.get()));
  QCOMPARE(QApplication::focusWidget(), nullptr);
  // The drop-down lists live in pop-up windows of their own, outside the chain.
  for (QWidget* widget : window.form->findChildren<QWidget*>())
    if (widget->window() == window.form.get())
        QVERIFY2(!(widget->focusPolicy() & Qt::TabFocus),
               qPrintable(widget->objectName() + " " + widget->metaObject()->className()));
  // With no tab stop in the window, Tab finds nowhere to go and the focus stays empty.
  QTest::keyClick(window.form.get(), Qt::Key_Tab);
  QCOMPARE(QApplication::focusWidget(), nullptr);
  // A click focuses a field.
  QTest::mouseClick(window.List("ComboBox3")->lineEdit(), Qt::LeftButton);
  // The click lands in the inner line edit, but an editable combo box is the focus proxy of its
  // edit, so the list itself has the focus.
  QVERIFY(window.List("ComboBox3")->hasFocus());
}

void Form3Test::first_display_values() {
  // Source 100, original 1024 x 768, new 1280 x 1024.
  test::Form3Window window;
  // The window has not been shown, so these results exist as soon as it is built. 1024 / 768 =
  // 1.333 is both the original aspect ratio and the change in height; 1280 / 1024 = 1.250 is both
  // the new aspect ratio and the change in width.
  QCOMPARE(window.Texts(test::kRatios), QStringList({"1.333", "1.250", "1.333", "1.250"}));
  // The numbers agree with 100 / 1.250 = 80, 100 / 1.333 = 75, 100 * 1.333 / 1.250 = 106.6 and 100
  // * 1.250 / 1.333 = 93.8, rounded to whole pixels.
  QCOMPARE(window.Texts(test::kLengths), QStringList({"80", "75", "107", "94"}));
  // The numbers agree with scaling the distance from the middle of the original screen: 512 + (100
  // - 512) / 1.250 = 182.4 for the first and 384 + (100 - 384) / 1.333 = 170.9 for the second.
  QCOMPARE(window.Texts(test::kCoordinates), QStringList({"182", "171", "73", "118"}));
  QVERIFY(window.errors.isEmpty());
}

void Form3Test::lists_at_start() {
  test::Form3Window window;
  QCOMPARE(window.Texts({"ComboBox1", "ComboBox2", "ComboBox3", "ComboBox4", "ComboBox5"}),
           QStringList({"100", "1024", "1280", "768", "1024"}));
  // The list of source values starts without entries; its "100" is only text in the edit field.
  QCOMPARE(window.List("ComboBox1")->count(), 0);
  // Widths and heights share this one list, in ascending order.
  const QStringList resolutions{"720",  "768",  "800",  "864",  "900",  "1024", "1050", "1080",
                                "1152", "1200", "1280", "1366", "1440", "1600", "1680", "1920"};
  for (const char* name : {"ComboBox2", "ComboBox3", "ComboBox4", "ComboBox5"}) {
    ui::ListField* list = window.List(name);
    QStringList entries;
    for (int i = 0; i < list->count(); ++i) entries << list->itemText(i);
    QCOMPARE(entries, resolutions);
    // The starting text is not a selection: "1024" stands in the list as an entry, yet the index
    // remains -1.
    QCOMPARE(list->currentIndex(), -1);
  }
}

void Form3Test::ratio_label_shows_a_long_number_on_its_first_line_data() {
  // Fields and texts alternate in one flat list, so a row can fill as many fields as it needs.
  // They are pasted in the order given.
  QTest::addColumn<QStringList>("pasted");  // field, text, field, text, ...
  QTest::addColumn<QString>("label");
  QTest::addColumn<QString>("text");
  // Pasted, so that no entry of the list completes them: 12345 / 1.
  QTest::newRow("original 12345 x 1") << QStringList{"ComboBox2", "12345", "ComboBox4", "1"} << "Label13"
                                      << "1.235E004";
  // 7e38 / 768; the width factor then overflows, which does not matter here.
  QTest::newRow("both widths 7e38") << QStringList{"ComboBox2", "7e38", "ComboBox3", "7e38"} << "Label13"
                                    << "9.115E035";
}

void Form3Test::ratio_label_shows_a_long_number_on_its_first_line() {
  QFETCH(QStringList, pasted);
  QFETCH(QString, label);
  QFETCH(QString, text);
  test::Form3Window window;
  window.form->show();
  QVERIFY(QTest::qWaitForWindowExposed(window.form.get()));
  // Takes two entries per round; the bound i + 1 keeps the access to the text inside the list.
  for (qsizetype i = 0; i + 1 < pasted.size(); i += 2) {
    ui::ListField* list = window.List(pasted[i]);
    QApplication::clipboard()->setText(pasted[i + 1]);
    // With everything selected the paste replaces the old text instead of adding to it.
    list->lineEdit()->selectAll();
    QTest::keyClick(list, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(list->currentText(), pasted[i + 1]);
  }
  auto* ratio = window.Control<QLabel>(label);
  QCOMPARE(ratio->text(), text);
  // Wider than the label and without a space: one line, the whole number, cut
  // only where the label ends.
  QVERIFY(ratio->fontMetrics().horizontalAdvance(text) > ratio->width());
  QVERIFY(!ratio->wordWrap());
  auto* wrapping = qobject_cast<ui::SpaceWrapLabel*>(ratio);
  QVERIFY(wrapping);
  // Lines() must return the number in one piece; a break inside it would give two entries.
  QCOMPARE(wrapping->Lines(), QStringList{text});
}

void Form3Test::overflow_shows_the_error_and_the_window_goes_on() {
  test::Form3Window window;
  // Alone, a width of 7e38 makes the width factor "0.000": no results, no error.
  test::TypeOverAll(window.List("ComboBox2"), "7e38");
  // Lets the event loop run once, so that an error waiting there would be in the list before it is
  // checked.
  QTest::qWait(0);
  QVERIFY(window.errors.isEmpty());
  // Taken after the first entry and before the second, so the comparison below shows what the
  // failing calculation left alone.
  const QStringList coordinates_before = window.Texts(test::kCoordinates);

  test::TypeOverAll(window.List("ComboBox3"), "7e38");
  QVERIFY(window.errors.isEmpty());  // shown by the event loop, after the handler
  // QTRY_COMPARE runs the event loop while it repeats the comparison, which gives the waiting
  // error the chance to arrive.
  QTRY_COMPARE(window.errors, QStringList{"Floating point overflow"});
  QCOMPARE(window.Text("Label14"), QStringLiteral("1.000"));
  // With a width factor of 7e38 / 7e38 = 1 and a height factor of 1.333 these are 100 / 1, 100 /
  // 1.333, 100 * 1.333 and 100 / 1.333. The lengths are already new while the coordinates keep
  // their earlier texts, so the error strikes between the two groups.
  QCOMPARE(window.Texts(test::kLengths), QStringList({"100", "75", "133", "75"}));
  QCOMPARE(window.Texts(test::kCoordinates), coordinates_before);

  // Still usable: back to the start-up inputs, back to the start-up results.
  window.errors.clear();
  test::TypeOverAll(window.List("ComboBox2"), "1024");
  // Only "128" is typed; the list completes it to its entry "1280", as the comparison of the two
  // fields confirms.
  test::TypeOverAll(window.List("ComboBox3"), "128");
  QTest::qWait(0);
  QCOMPARE(window.Texts({"ComboBox2", "ComboBox3"}), QStringList({"1024", "1280"}));
  QCOMPARE(window.Texts(test::kRatios), QStringList({"1.333", "1.250", "1.333", "1.250"}));
  QCOMPARE(window.Texts(test::kLengths), QStringList({"80", "75", "107", "94"}));
  QCOMPARE(window.Texts(test::kCoordinates), QStringList({"182", "171", "73", "118"}));
  QVERIFY(window.errors.isEmpty());
}

void Form3Test::exit_ends_the_loop_with_code_0() {
  test::Form3Window window;
  window.form->show();
  QTimer watchdog;
  watchdog.setSingleShot(true);
  // If Exit1 fails to end the loop, this does so after ten seconds with code 99, and the
  // comparison fails instead of the test hanging.
  connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(99); });
  watchdog.start(10000);
  // Queued rather than called directly, because a request to quit made before exec() is running
  // would not end the loop started afterwards.
  QTimer::singleShot(0, window.form->Exit1, &QAction::trigger);
  QCOMPARE(QCoreApplication::exec(), 0);
  watchdog.stop();
}

QTEST_MAIN(Form3Test)
#include "form3_test.moc"
