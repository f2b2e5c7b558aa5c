// The main window, driven as a user would: controls found by name, keys sent to
// the list fields, texts read back.
#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QShortcut>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <memory>

#include "ui/Unit3.h"
#include "ui/density.h"
#include "ui/error_box.h"
#include "ui/list_field.h"
#include "ui/placement.h"
#include "ui/window_font.h"

namespace {

// A window whose error box only records what it would show.
struct Window {
  // The callback keeps a pointer to this Window, so the object has to stay at the address where it
  // was built; moving it would leave the callback writing to the old place.
  Window() : form(std::make_unique<TForm3>([this](QWidget*, const QString& message) { errors << message; })) {}

  template <class T = QWidget>
  T* Control(const QString& name) const {
    // The lookup matches both name and type, so a control of another class under the same name
    // counts as missing. qFatal() ends the run at that point, which is why callers use the result
    // without a null check.
    T* control = form->findChild<T*>(name);
    if (!control) qFatal("no control %s", qPrintable(name));
    return control;
  }
  ui::ListField* List(const QString& name) const { return Control<ui::ListField>(name); }
  QString Text(const QString& name) const {
    // The first matching type decides where the text comes from. A widget that is none of the
    // three gives an empty string, so a test that expects a text from it fails instead of
    // crashing.
    QWidget* w = Control(name);
    if (auto* label = qobject_cast<QLabel*>(w)) return label->text();
    if (auto* edit = qobject_cast<QLineEdit*>(w)) return edit->text();
    if (auto* list = qobject_cast<QComboBox*>(w)) return list->currentText();
    return {};
  }
  QStringList Texts(const QStringList& names) const {
    QStringList texts;
    for (const QString& name : names) texts << Text(name);
    return texts;
  }

  // Declared before form, so it is built before the form that may report into it and destroyed
  // after it.
  QStringList errors;
  std::unique_ptr<TForm3> form;
};

// In order: the aspect ratio of the original screen, the change in width, the change in height and
// the aspect ratio of the new screen. Expected lists in the tests have to follow this order.
const QStringList kRatios{"Label13", "Label14", "Label15", "Label17"};
// The order follows the columns on the window, not the control numbers, so Edit19 comes last here
// and Edit18 last in the next list.
const QStringList kLengths{"Edit20", "Edit21", "Edit22", "Edit19"};        // X, Y, X(y), Y(x)
const QStringList kCoordinates{"Edit12", "Edit13", "Edit14", "Edit18"};   // X, Y, X(y), Y(x)

void TypeOverAll(ui::ListField* list, const QString& keys) {
  // With everything selected, the first key replaces the old text and later keys act on whatever
  // the field's completion has left selected. Keys are converted to Latin-1, so only characters of
  // that set can be typed this way.
  list->lineEdit()->selectAll();
  for (QChar key : keys) QTest::keyClick(list, key.toLatin1());
}

}  // namespace

// Tests that need the main window build their own Window, so texts, entries and errors do not
// carry over from one test to the next. The clipboard and the application font are shared by the
// whole run. A slot whose name ends in _data supplies the rows for the slot of the same name
// without the ending, and Qt Test calls it first.
class Form3Test : public QObject {
  Q_OBJECT

 private slots:
  // The font has to be set before the first window is built, because the tests compare font
  // family, text height and widths measured from the font.
  void initTestCase() { QApplication::setFont(ui::WindowFont()); }

  void controls_data();
  void controls();
  void window_settings();
  void menu();
  void no_tab_stops_and_no_first_focus();
  void first_display_values();
  void lists_at_start();
  void typing_completes_data();
  void typing_completes();
  void backspace_leaves_no_current_entry();
  void combobox1_takes_at_most_four_typed_characters();
  void other_lists_take_any_length();
  void enter_adds_no_entry();
  void picking_and_editing_run_calc_once_each();
  void leaving_a_field_changes_nothing();
  void remembering_keeps_the_text_and_runs_nothing();
  void overflow_shows_the_error_and_the_window_goes_on();
  void error_box();
  void error_box_text_data();
  void error_box_text();
  void real_error_box_is_modal_and_closes();
  void exit_ends_the_loop_with_code_0();
  void density_scaling_data();
  void density_scaling();
  void placement_data();
  void placement();
};

// --- the layout table ---

enum Kind { Divider, Label, Result, List, Button };
// ToText changes how geometry is checked: one edge is fixed and the width follows the font. The
// other two values require the exact rectangle from the table.
enum Sizing { Fixed, ToText, Wrap };
Q_DECLARE_METATYPE(Kind)
Q_DECLARE_METATYPE(Sizing)

void Form3Test::controls_data() {
  QTest::addColumn<int>("kind");
  QTest::addColumn<QRect>("rect");
  QTest::addColumn<QString>("text");  // initial text as created, before FormCreate's calc
  QTest::addColumn<int>("align");
  QTest::addColumn<int>("sizing");
  QTest::addColumn<QString>("accessible");  // name of fields, description of ratio labels

  // Only the horizontal part is given here. The check adds AlignTop for labels, compares result
  // fields with AlignCenter and does not look at this column for dividers, lists and the button.
  const int L = Qt::AlignLeft, R = Qt::AlignRight, C = Qt::AlignHCenter;
  // The row's name doubles as the object name: controls() reads it back from the current data tag
  // and searches the window for it. A renamed control therefore needs its row renamed too.
  auto row = [](const char* name, Kind kind, QRect rect, const QString& text, int align, Sizing sizing,
                const QString& accessible = {}) {
    QTest::newRow(name) << int(kind) << rect << text << align << int(sizing) << accessible;
  };
  row("Splitter2", Divider, {0, 0, 350, 1}, "", L, Fixed);
  row("Label5", Label, {16, 9, 70, 13}, "Значение для", R, ToText);
  row("Label21", Label, {98, 11, 51, 13}, "X", C, Fixed);
  row("Label22", Label, {149, 10, 51, 13}, "Y", C, Fixed);
  row("Label23", Label, {207, 9, 49, 13}, "X(y)", C, Fixed);
  row("Label24", Label, {264, 9, 48, 13}, "Y(x)", C, Fixed);
  row("Label26", Label, {10, 31, 76, 18}, "координаты", R, Fixed);
  row("Edit12", Result, {98, 28, 51, 21}, "", C, Fixed, "Координата X");
  row("Edit13", Result, {149, 28, 51, 21}, "", C, Fixed, "Координата Y");
  row("Edit14", Result, {207, 28, 51, 21}, "", C, Fixed, "Координата X(y)");
  row("Edit18", Result, {264, 28, 51, 21}, "", C, Fixed, "Координата Y(x)");
  row("Label27", Label, {14, 57, 72, 13}, "длины", R, Fixed);
  row("Edit20", Result, {98, 55, 51, 21}, "", C, Fixed, "Длина X");
  row("Edit21", Result, {149, 55, 51, 21}, "", C, Fixed, "Длина Y");
  row("Edit22", Result, {207, 55, 51, 21}, "", C, Fixed, "Длина X(y)");
  row("Edit19", Result, {264, 55, 51, 21}, "", C, Fixed, "Длина Y(x)");
  // The runs of spaces in these four legends are part of the expected text and are compared
  // exactly.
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
  // The text is left empty because calc has already filled the ratio labels by the time a test
  // sees them; first_display_values() checks those values.
  row("Label14", Label, {273, 234, 57, 18}, "", C, Wrap, "Изменение ширины");
  row("Label9", Label, {86, 261, 37, 13}, "Высота", R, ToText);
  row("ComboBox4", List, {136, 258, 60, 21}, "768", L, Fixed, "Исходная высота экрана");
  row("ComboBox5", List, {207, 258, 60, 21}, "1024", L, Fixed, "Новая высота экрана");
  row("Label15", Label, {273, 261, 57, 18}, "", C, Wrap, "Изменение высоты");
  row("Label11", Label, {16, 287, 107, 13}, "Соотношение сторон", R, ToText);
  row("Label13", Label, {137, 288, 50, 13}, "", C, Wrap, "Соотношение сторон исходного экрана");
  row("Label17", Label, {207, 288, 56, 13}, "", C, Wrap, "Соотношение сторон нового экрана");
}

// Runs once per table row, each time on a new window. Checks common to all controls come first,
// then the geometry according to sizing, then what is particular to the kind of control.
void Form3Test::controls() {
  QFETCH(int, kind);
  QFETCH(QRect, rect);
  QFETCH(QString, text);
  QFETCH(int, align);
  QFETCH(int, sizing);
  QFETCH(QString, accessible);
  Window window;
  window.form->show();
  const QString name = QString::fromLatin1(QTest::currentDataTag());
  // Collecting all matches instead of taking the first one also catches two controls that share a
  // name.
  const QList<QWidget*> named = window.form->findChildren<QWidget*>(name);
  QCOMPARE(named.size(), 1);
  QWidget* control = named.first();
  // Being a direct child of the central widget makes the control's geometry relative to the same
  // origin as the table, below the menu bar.
  QCOMPARE(control->parentWidget(), window.form->centralWidget());
  QVERIFY(control->isVisible());
  QVERIFY(control->isEnabled());
  QVERIFY(!(control->focusPolicy() & Qt::TabFocus));
  QCOMPARE(control->font().family(), QStringLiteral("Coordcalc Tahoma"));
  QCOMPARE(control->font().pointSize(), 8);

  if (sizing == ToText) {
    // Sized to the text in the window font: the anchored edge stays, the width
    // comes from the font (within a pixel of the design).
    const QRect actual = control->geometry();
    // The right edge is computed as x plus width on both sides. Label5 is designed at 16 with a
    // width of 70, so its right edge is 86; if the font makes the text 71 wide, the label has to
    // start at 15.
    if (align == Qt::AlignRight)
      QCOMPARE(actual.x() + actual.width(), rect.x() + rect.width());
    else
      QCOMPARE(actual.x(), rect.x());
    QCOMPARE(actual.y(), rect.y());
    QVERIFY2(qAbs(actual.width() - rect.width()) <= 1, qPrintable(QString::number(actual.width())));
    QCOMPARE(actual.height(), 13);
    // The tolerance above is against the design; against the font the width has to match exactly,
    // or the text would be cut off or the anchored edge would look displaced.
    QCOMPARE(actual.width(), control->fontMetrics().horizontalAdvance(text));
  } else {
    QCOMPARE(control->geometry(), rect);
  }

  switch (kind) {
    case Divider: {
      auto* line = qobject_cast<QFrame*>(control);
      QVERIFY(line);
      QCOMPARE(line->frameShape(), QFrame::NoFrame);
      // The line is drawn purely as a filled background: there is no frame, so without the Dark
      // role and automatic filling the one-pixel strip would not stand out.
      QCOMPARE(line->backgroundRole(), QPalette::Dark);
      QVERIFY(line->autoFillBackground());
      break;
    }
    case Label: {
      auto* label = qobject_cast<QLabel*>(control);
      QVERIFY(label);
      // Rows with an empty text are the ratio labels, whose content is calculated, so there is
      // nothing fixed to compare.
      if (!text.isEmpty()) QCOMPARE(label->text(), text);
      QCOMPARE(label->textFormat(), Qt::PlainText);
      QCOMPARE(int(label->alignment()), align | Qt::AlignTop);
      QCOMPARE(label->wordWrap(), sizing == Wrap);
      // A value label keeps its text as what a screen reader reads.
      QVERIFY(label->accessibleName().isEmpty());
      QCOMPARE(label->accessibleDescription(), accessible);
      // A label of fixed size does not grow with its text, so this measures whether the caption
      // fits in the design width. Labels sized to their text have been measured already.
      if (sizing == Fixed && !text.isEmpty())
        QVERIFY2(label->fontMetrics().horizontalAdvance(text) <= rect.width(), "text cut off");
      break;
    }
    case Result: {
      auto* edit = qobject_cast<QLineEdit*>(control);
      QVERIFY(edit);
      QVERIFY(edit->isReadOnly());
      QCOMPARE(int(edit->alignment()), int(Qt::AlignCenter));
      QCOMPARE(edit->accessibleName(), accessible);
      break;
    }
    case List: {
      auto* list = qobject_cast<QComboBox*>(control);
      QVERIFY(list);
      QCOMPARE(list->currentText(), text);
      QVERIFY(list->isEditable());
      // NoInsert keeps Enter from adding the typed text to the list, which enter_adds_no_entry()
      // tries out. Qt's own completer has to be absent because it would act on the same keys as
      // the field's completion.
      QCOMPARE(list->insertPolicy(), QComboBox::NoInsert);
      QVERIFY(!list->completer());
      QCOMPARE(list->maxVisibleItems(), 8);
      QCOMPARE(list->accessibleName(), accessible);
      // The embedded line edit has a focus policy of its own, so checking the list above does not
      // cover it.
      QVERIFY(!(list->lineEdit()->focusPolicy() & Qt::TabFocus));
      break;
    }
    case Button: {
      auto* button = qobject_cast<QPushButton*>(control);
      QVERIFY(button);
      QCOMPARE(button->text(), text);
      // Neither automatic nor explicit default, so the button makes no claim on the Enter key.
      QVERIFY(!button->autoDefault());
      QVERIFY(!button->isDefault());
      break;
    }
  }
}

void Form3Test::window_settings() {
  Window window;
  TForm3& form = *window.form;
  QCOMPARE(form.objectName(), QStringLiteral("Form3"));
  QVERIFY(!form.isVisible());  // the event loop shows it
  form.show();
  QCOMPARE(form.windowTitle(), QStringLiteral("Калькулятор координат и длин"));
  QCOMPARE(form.centralWidget()->size(), QSize(348, 312));
  QCOMPARE(form.centralWidget()->backgroundRole(), QPalette::Button);
  QVERIFY(form.centralWidget()->autoFillBackground());
  // The central widget begins right under the menu bar, so its top equals the bar's height. The
  // full window is therefore 312 plus that height, which the size check further down relies on.
  QCOMPARE(form.centralWidget()->geometry().top(), form.menuBar()->height());
  // Fixed frame: no resizing, no maximising.
  QCOMPARE(form.minimumSize(), form.maximumSize());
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
  // The captions are Russian. If the font had no Cyrillic, Qt would take those letters from
  // another font and the measured widths would no longer be those of the window font.
  QVERIFY(form.fontMetrics().inFont(QChar(u'Ж')));
  // The program's own 32 x 32 icon, not Qt's default.
  QVERIFY(form.windowIcon().availableSizes().contains(QSize(32, 32)));
  const QImage icon = form.windowIcon().pixmap(32, 32).toImage();
  QVERIFY(icon.hasAlphaChannel());
  // A fully transparent corner shows that the transparency survived loading; having an alpha
  // channel alone would not prove it.
  QCOMPARE(icon.pixelColor(0, 0).alpha(), 0);
  QCOMPARE(form.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly).contains(form.centralWidget()),
           true);
}

void Form3Test::menu() {
  Window window;
  TForm3& form = *window.form;
  QCOMPARE(form.menuBar()->objectName(), QStringLiteral("MainMenu1"));
  struct Item {
    const char* name;
    const char* caption;
  };
  // Each heading is paired with its items in display order. The counts are compared as well, so an
  // added, removed or moved item has to be changed here too. Captions include the access-key mark,
  // and the ellipsis is a single character.
  const std::vector<std::pair<Item, std::vector<Item>>> expected = {
      {{"File1", "&Файл"}, {{"Adapt1", "&Пересчитать файлы разметки…"}, {"Exit1", "&Выход"}}},
      {{"Window1", "&Окно"}, {{"N1", "Поверх всех окон"}}},
      {{"Help1", "&Помощь"}, {{"N2", "О программе"}, {"N791", "Техподдержка"}}},
  };
  const QList<QAction*> headings = form.menuBar()->actions();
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
      // Separators, shortcuts, icons and check marks are all ruled out, so N1, which can be
      // checked, has to start unchecked.
      QVERIFY(!item->isSeparator());
      QVERIFY(item->shortcut().isEmpty());
      QVERIFY(item->icon().isNull());
      QVERIFY(!item->isChecked());
    }
  }
  // F1 is taken by the window and does nothing.
  auto* help_key = form.findChild<QShortcut*>(QStringLiteral("Help1Shortcut"));
  QVERIFY(help_key);
  QCOMPARE(help_key->key(), QKeySequence(Qt::Key_F1));
}

void Form3Test::no_tab_stops_and_no_first_focus() {
  Window window;
  window.form->show();
  // The window has to be active before focus is examined: focusWidget() is also null when the
  // application has no active window, and the next check would then pass without proving anything.
  QApplication::setActiveWindow(window.form.get());
  QVERIFY(QTest::qWaitForWindowActive(window.form.get()));
  QCOMPARE(QApplication::focusWidget(), nullptr);
  // The drop-down lists live in pop-up windows of their own, outside the chain.
  for (QWidget* widget : window.form->findChildren<QWidget*>())
    if (widget->window() == window.form.get())
        QVERIFY2(!(widget->focusPolicy() & Qt::TabFocus),
               qPrintable(widget->objectName() + " " + widget->metaObject()->className()));
  // With no control accepting Tab focus, the key has nowhere to go and focus stays on nothing.
  QTest::keyClick(window.form.get(), Qt::Key_Tab);
  QCOMPARE(QApplication::focusWidget(), nullptr);
  // A click focuses a field.
  QTest::mouseClick(window.List("ComboBox3")->lineEdit(), Qt::LeftButton);
  // The click lands on the inner line edit, but focus is reported by the list, because an editable
  // QComboBox is the focus proxy of its line edit.
  QVERIFY(window.List("ComboBox3")->hasFocus());
}

void Form3Test::first_display_values() {
  // Source 100, original 1024 x 768, new 1280 x 1024.
  Window window;
  // 1024 / 768 = 1.333 and 1280 / 1024 = 1.250 for the original aspect ratio and the width; 1024 /
  // 768 and 1280 / 1024 again for the height and the new aspect ratio.
  QCOMPARE(window.Texts(kRatios), QStringList({"1.333", "1.250", "1.333", "1.250"}));
  // The figures follow from the factors: 100 / 1.250 = 80, 100 / 1.333 = 75.02, 100 / 1.250 x
  // 1.333 = 106.64 and 100 / 1.333 x 1.250 = 93.77, each rounded to the nearest whole number.
  QCOMPARE(window.Texts(kLengths), QStringList({"80", "75", "107", "94"}));
  // These fit scaling about the centre of the original screen, 512 and 384. For X, 512 + (100 -
  // 512) / 1.250 = 182.4, shown as 182; for Y, 384 + (100 - 384) / 1.333 = 170.95, shown as 171.
  QCOMPARE(window.Texts(kCoordinates), QStringList({"182", "171", "73", "118"}));
  QVERIFY(window.errors.isEmpty());
}

void Form3Test::lists_at_start() {
  Window window;
  QCOMPARE(window.Texts({"ComboBox1", "ComboBox2", "ComboBox3", "ComboBox4", "ComboBox5"}),
           QStringList({"100", "1024", "1280", "768", "1024"}));
  QCOMPARE(window.List("ComboBox1")->count(), 0);
  // The order matters as much as the content: completion takes the first entry that begins with
  // the typed text, so with 1024 ahead of the other four-digit entries a typed 1 gives 1024.
  const QStringList resolutions{"720",  "768",  "800",  "864",  "900",  "1024", "1050", "1080",
                                "1152", "1200", "1280", "1366", "1440", "1600", "1680", "1920"};
  for (const char* name : {"ComboBox2", "ComboBox3", "ComboBox4", "ComboBox5"}) {
    ui::ListField* list = window.List(name);
    QStringList entries;
    for (int i = 0; i < list->count(); ++i) entries << list->itemText(i);
    QCOMPARE(entries, resolutions);
    // The start texts equal entries of the list, yet no entry is current, because nothing has been
    // picked. A first Down key therefore goes to the first entry.
    QCOMPARE(list->currentIndex(), -1);
  }
}

void Form3Test::typing_completes_data() {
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
  // 7 completes to 720, the first entry beginning with 7. The e replaces the selected "20" and
  // leaves "7e", which begins no entry, and the 3 is simply appended.
  QTest::newRow("7e38") << "ComboBox2" << "7e3" << QStringList{"720", "7e", "7e3"}
                        << QStringList{"20", "", ""} << QList<int>{1, 1, 1};
}

void Form3Test::typing_completes() {
  QFETCH(QString, field);
  QFETCH(QString, keys);
  QFETCH(QStringList, texts);
  QFETCH(QStringList, selections);
  QFETCH(QList<int>, calc_runs);
  Window window;
  ui::ListField* list = window.List(field);
  QStringList shown_at_calc;
  // This second listener notes the text at the moment of each signal, while the spy below only
  // counts signals. Both are needed to tell that calc ran and what it could see.
  connect(list, &ui::ListField::textChangedByUser, this, [&] { shown_at_calc << list->currentText(); });
  QSignalSpy calcs(list, &ui::ListField::textChangedByUser);
  list->lineEdit()->selectAll();
  for (qsizetype i = 0; i < keys.size(); ++i) {
    // The spy accumulates over the whole row, so the count before the key is subtracted to get the
    // runs caused by this key alone.
    const qsizetype before = calcs.size();
    QTest::keyClick(list, keys[i].toLatin1());
    QCOMPARE(list->currentText(), texts[i]);
    QCOMPARE(list->lineEdit()->selectedText(), selections[i]);
    QCOMPARE(calcs.size() - before, calc_runs[i]);
    // calc ran with the text already shown.
    if (calc_runs[i] == 1) QCOMPARE(shown_at_calc.last(), texts[i]);
  }
  // Neither completed nor unlisted texts such as "1000" may add to the 16 entries.
  QCOMPARE(list->count(), 16);
  QVERIFY(window.errors.isEmpty());
}

void Form3Test::backspace_leaves_no_current_entry() {
  Window window;
  ui::ListField* list = window.List("ComboBox2");
  QSignalSpy calcs(list, &ui::ListField::textChangedByUser);
  TypeOverAll(list, "1");  // 1024, entry 1024 current
  // 720, 768, 800, 864 and 900 occupy positions 0 to 4, so 1024 is at 5.
  QCOMPARE(list->currentIndex(), 5);
  QTest::keyClick(list, Qt::Key_Backspace);  // removes the selected "024"
  QCOMPARE(list->currentText(), QStringLiteral("1"));
  QCOMPARE(list->currentIndex(), -1);
  // One change from the typed 1, which completed to 1024, and one from Backspace. The shortened
  // "1" is not completed again, or the user could not delete the proposed ending.
  QCOMPARE(calcs.size(), 2);
  // "10" completes to 1024 again; with no current entry that is a change.
  QTest::keyClick(list, '0');
  QCOMPARE(list->currentText(), QStringLiteral("1024"));
  QCOMPARE(list->lineEdit()->selectedText(), QStringLiteral("24"));
  QCOMPARE(calcs.size(), 3);
  // The bare "1" was a width of its own for a moment; once 1024 is back, the ratios are those of
  // the start.
  QCOMPARE(window.Texts(kRatios), QStringList({"1.333", "1.250", "1.333", "1.250"}));
}

void Form3Test::combobox1_takes_at_most_four_typed_characters() {
  Window window;
  ui::ListField* list = window.List("ComboBox1");
  QSignalSpy calcs(list, &ui::ListField::textChangedByUser);
  // Moves the cursor to the end without selecting, so the keys append to "100" instead of
  // replacing it.
  list->lineEdit()->end(false);
  QTest::keyClick(list, '5');
  QCOMPARE(list->currentText(), QStringLiteral("1005"));
  QTest::keyClick(list, '6');
  QCOMPARE(list->currentText(), QStringLiteral("1005"));
  // The 5 brings the text to the limit of four characters. The 6 is refused, and as the text does
  // not change, no signal follows.
  QCOMPARE(calcs.size(), 1);
  // Length X for a source of 1005: 1005 / 1.25 = 804.
  QCOMPARE(window.Text("Edit20"), QStringLiteral("804"));
}

void Form3Test::other_lists_take_any_length() {
  Window window;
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

void Form3Test::enter_adds_no_entry() {
  Window window;
  ui::ListField* list = window.List("ComboBox2");
  // 1000 is not among the entries, so an Enter that inserted texts would raise the count to 17.
  // The spy is created after the typing and sees only what Enter causes.
  TypeOverAll(list, "1000");
  QSignalSpy calcs(list, &ui::ListField::textChangedByUser);
  QTest::keyClick(list, Qt::Key_Return);
  QCOMPARE(list->count(), 16);
  QCOMPARE(list->currentText(), QStringLiteral("1000"));
  QCOMPARE(calcs.size(), 0);
}

void Form3Test::picking_and_editing_run_calc_once_each() {
  Window window;
  ui::ListField* list = window.List("ComboBox3");
  QSignalSpy calcs(list, &ui::ListField::textChangedByUser);

  // Down picks the next entry: from no current entry, the first.
  QTest::keyClick(list, Qt::Key_Down);
  QCOMPARE(list->currentText(), QStringLiteral("720"));
  QCOMPARE(calcs.size(), 1);
  QCOMPARE(window.Text("Label14"), QStringLiteral("0.703"));  // 720 / 1024

  list->lineEdit()->selectAll();
  // Clearing the whole text is one change, and it also drops the current entry that Down had set.
  QTest::keyClick(list, Qt::Key_Delete);
  QCOMPARE(list->currentText(), QString());
  QCOMPARE(calcs.size(), 2);
  QCOMPARE(list->currentIndex(), -1);
  QCOMPARE(window.Text("Label14"), QStringLiteral("0.703"));  // empty input leaves it

  // A pasted text arrives as one change, so calc runs once for all four characters. 1366 / 1024 =
  // 1.33398, shown as 1.334.
  QApplication::clipboard()->setText(QStringLiteral("1366"));
  QTest::keyClick(list, Qt::Key_V, Qt::ControlModifier);
  QCOMPARE(list->currentText(), QStringLiteral("1366"));
  QCOMPARE(calcs.size(), 3);
  QCOMPARE(window.Text("Label14"), QStringLiteral("1.334"));

}

void Form3Test::leaving_a_field_changes_nothing() {
  Window window;
  window.form->show();
  QApplication::setActiveWindow(window.form.get());
  QVERIFY(QTest::qWaitForWindowActive(window.form.get()));
  ui::ListField* list = window.List("ComboBox1");
  QTest::mouseClick(list->lineEdit(), Qt::LeftButton);
  QVERIFY(list->hasFocus());
  // The entry has to exist before the paste, so that the text in the field equals it exactly when
  // focus leaves. Pasting brings the text in as a single change, which makes the expected count 1.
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

// Button1 adds the current text to the list. The field's text, its lack of a current entry and the
// results have to stay as they were.
void Form3Test::remembering_keeps_the_text_and_runs_nothing() {
  Window window;
  ui::ListField* list = window.List("ComboBox1");
  QSignalSpy calcs(list, &ui::ListField::textChangedByUser);
  list->lineEdit()->setSelection(1, 1);
  QTest::mouseClick(window.Control<QPushButton>("Button1"), Qt::LeftButton);
  QCOMPARE(list->count(), 1);
  QCOMPARE(list->itemText(0), QStringLiteral("100"));
  QCOMPARE(list->currentText(), QStringLiteral("100"));
  // The new entry equals the text in the field but has only been appended, not picked.
  QCOMPARE(list->currentIndex(), -1);
  QCOMPARE(calcs.size(), 0);
  // The remembered value now completes a typed 1.
  TypeOverAll(list, "1");
  QCOMPARE(list->currentText(), QStringLiteral("100"));
  // The list was empty before, so a typed 1 would have stayed alone. Now it completes to the only
  // entry, with the added "00" selected.
  QCOMPARE(list->lineEdit()->selectedText(), QStringLiteral("00"));
}

void Form3Test::overflow_shows_the_error_and_the_window_goes_on() {
  Window window;
  // Alone, a width of 7e38 makes the width factor "0.000": no results, no error.
  TypeOverAll(window.List("ComboBox2"), "7e38");
  QTest::qWait(0);
  QVERIFY(window.errors.isEmpty());
  // Taken here and not at the start, because calc also runs on texts along the way, such as the
  // completed 720, and may already have changed the coordinates.
  const QStringList coordinates_before = window.Texts(kCoordinates);

  TypeOverAll(window.List("ComboBox3"), "7e38");
  QVERIFY(window.errors.isEmpty());  // shown by the event loop, after the handler
  QTRY_COMPARE(window.errors, QStringList{"Floating point overflow"});
  // Both widths are now 7e38, so their quotient is exactly 1.
  QCOMPARE(window.Text("Label14"), QStringLiteral("1.000"));
  // 100 / 1.000 = 100, 100 / 1.333 = 75, 100 x 1.333 = 133 and 75 x 1.000 = 75. The lengths are
  // new while the coordinates below keep their old values, so the lengths are written before the
  // calculation stops.
  QCOMPARE(window.Texts(kLengths), QStringList({"100", "75", "133", "75"}));
  QCOMPARE(window.Texts(kCoordinates), coordinates_before);

  // Still usable: back to the start-up inputs, back to the start-up results.
  window.errors.clear();
  TypeOverAll(window.List("ComboBox2"), "1024");
  // Three keys are enough: 1 gives 1024, 12 gives 1200 and 128 gives 1280, the first entry with
  // that beginning.
  TypeOverAll(window.List("ComboBox3"), "128");
  // Errors are shown by the event loop, so it has to run once before an empty list means that
  // there was no error.
  QTest::qWait(0);
  QCOMPARE(window.Texts({"ComboBox2", "ComboBox3"}), QStringList({"1024", "1280"}));
  QCOMPARE(window.Texts(kRatios), QStringList({"1.333", "1.250", "1.333", "1.250"}));
  QCOMPARE(window.Texts(kLengths), QStringList({"80", "75", "107", "94"}));
  QCOMPARE(window.Texts(kCoordinates), QStringList({"182", "171", "73", "118"}));
  QVERIFY(window.errors.isEmpty());
}

void Form3Test::error_box() {
  // The box is only built, not shown, so its properties can be read without a modal loop waiting
  // for a click.
  const std::unique_ptr<QMessageBox> box = ui::MakeErrorBox(nullptr, QStringLiteral("Floating point overflow"));
  QCOMPARE(box->icon(), QMessageBox::Critical);
  QCOMPARE(box->standardButtons(), QMessageBox::StandardButtons(QMessageBox::Ok));
  QCOMPARE(box->buttons().size(), 1);
  QCOMPARE(box->windowTitle(), QStringLiteral("unit3_tests"));
  QCOMPARE(box->text(), QStringLiteral("Floating point overflow."));
  QCOMPARE(box->windowModality(), Qt::ApplicationModal);
}

// A full stop is added only if the last character sorts after the full stop. Letters and "/" do;
// ")", "-" and the full stop itself do not. An empty message has no last character and stays
// empty.
void Form3Test::error_box_text_data() {
  QTest::addColumn<QString>("message");
  QTest::addColumn<QString>("shown");
  QTest::newRow("letter") << "Floating point overflow" << "Floating point overflow.";
  QTest::newRow("full stop") << "Done." << "Done.";
  QTest::newRow("quote") << "'x' is not a valid floating point value"
                         << "'x' is not a valid floating point value.";
  QTest::newRow("')' sorts before '.'") << "value (x)" << "value (x)";
  QTest::newRow("'-' sorts before '.'") << "a -" << "a -";
  QTest::newRow("'/' sorts after '.'") << "a/" << "a/.";
  QTest::newRow("Cyrillic") << "Ошибка" << "Ошибка.";
  QTest::newRow("empty") << "" << "";
}

void Form3Test::error_box_text() {
  QFETCH(QString, message);
  QFETCH(QString, shown);
  QCOMPARE(ui::ErrorBoxText(message), shown);
}

void Form3Test::real_error_box_is_modal_and_closes() {
  QString seen;
  // The timer has to be set before ShowErrorBox(), which does not return until the box is closed.
  // It fires inside the box's own event loop, notes the text and presses OK. If no message box is
  // modal at that moment, seen stays empty.
  QTimer::singleShot(0, this, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    seen = box->text();
    box->button(QMessageBox::Ok)->click();
  });
  ui::ShowErrorBox(nullptr, QStringLiteral("Floating point overflow"));
  QCOMPARE(seen, QStringLiteral("Floating point overflow."));
}

void Form3Test::exit_ends_the_loop_with_code_0() {
  Window window;
  window.form->show();
  QTimer watchdog;
  watchdog.setSingleShot(true);
  // If Exit1 does not end the loop, this does after ten seconds, with a code other than 0, so the
  // test fails instead of hanging.
  connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(99); });
  watchdog.start(10000);
  // Queued so that it fires once exec() is running; a request to quit made before the loop starts
  // would have no effect.
  QTimer::singleShot(0, window.form->Exit1, &QAction::trigger);
  QCOMPARE(QCoreApplication::exec(), 0);
  watchdog.stop();
}

// The expected value is the length times the text height, divided by the design height of 13 and
// rounded to the nearest whole number: 294.46 becomes 294 and 17.77 becomes 18. At a height of 13
// lengths stay as they are.
void Form3Test::density_scaling_data() {
  QTest::addColumn<int>("length");
  QTest::addColumn<int>("text_height");
  QTest::addColumn<int>("scaled");
  QTest::newRow("design height") << 348 << 13 << 348;
  QTest::newRow("348*11/13 = 294.46") << 348 << 11 << 294;
  QTest::newRow("312*11/13 = 264") << 312 << 11 << 264;
  QTest::newRow("21*11/13 = 17.77") << 21 << 11 << 18;
  QTest::newRow("6*11/13 = 5.08") << 6 << 11 << 5;
  QTest::newRow("348*16/13 = 428.3") << 348 << 16 << 428;
  QTest::newRow("7*16/13 = 8.6") << 7 << 16 << 9;
  QTest::newRow("0") << 0 << 16 << 0;
}

void Form3Test::density_scaling() {
  QFETCH(int, length);
  QFETCH(int, text_height);
  QFETCH(int, scaled);
  QCOMPARE(ui::ScaleToTextHeight(length, text_height), scaled);
}

void Form3Test::placement_data() {
  QTest::addColumn<QRect>("desktop");
  QTest::addColumn<QSize>("outer");
  QTest::addColumn<QPoint>("top_left");
  // Half of the window is subtracted from the middle of the desktop: 512 - 175 = 337 and 384 - 175
  // = 209.
  QTest::newRow("even") << QRect(0, 0, 1024, 768) << QSize(350, 350) << QPoint(337, 209);
  // Halves round toward zero: 1025/2 = 512, 351/2 = 175.
  QTest::newRow("odd") << QRect(0, 0, 1025, 769) << QSize(351, 351) << QPoint(337, 209);
  // The middle of this desktop is at -1280 + 1280 = 0, so x is 0 - 175 = -175. A negative position
  // is valid here because the desktop itself begins at -1280; y is 512 - 180 = 332.
  QTest::newRow("monitor left of primary") << QRect(-1280, 0, 2560, 1024) << QSize(350, 360)
                                           << QPoint(-175, 332);
  // Centring would give 150 - 175 = -25 and 100 - 165 = -65. Both are raised to the desktop's
  // origin, so the title bar stays reachable.
  QTest::newRow("larger than the desktop") << QRect(0, 0, 300, 200) << QSize(350, 330) << QPoint(0, 0);
  // The limit is the desktop's own corner, not zero: 100 + 150 - 175 = 75 is raised to 100, and 50
  // + 100 - 165 = -15 to 50.
  QTest::newRow("offset desktop") << QRect(100, 50, 300, 200) << QSize(350, 330) << QPoint(100, 50);
}

void Form3Test::placement() {
  QFETCH(QRect, desktop);
  QFETCH(QSize, outer);
  QFETCH(QPoint, top_left);
  QCOMPARE(ui::CentredPlacement(desktop, outer), top_left);
}

// Supplies main(), which creates the QApplication that the widgets need before the first test
// runs. The include after it brings in the generated code for the Q_OBJECT class, which is needed
// here because the class is declared in a source file and not in a header.
QTEST_MAIN(Form3Test)
#include "form3_test.moc"
