// The About window: its text to the character, its window and text-box
// settings, and how it is shown, moved and hidden.
#include <QApplication>
#include <QClipboard>
#include <QFontInfo>
#include <QKeyEvent>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QStringList>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QWidget>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "ui/Unit4.h"
#include "ui/window_font.h"

namespace {

struct AboutLine {
  int number;
  std::u16string_view text;
};

// The text as the users know it. A trailing space sits right before its
// closing quote (lines 2, 23, 25, 32, 34, 36, 37, 39, 40, 43, 45); line 13 has
// six spaces after "оригинала", line 25 two after "Y(x), и"; the "х" in
// "16х10", "16х9", "5х4" and "4х3" is Cyrillic (U+0445). Lines 49 and 50 are
// this program's credit lines.
constexpr AboutLine kExpectedLines[] = {
    {1, u"=================================================================="},
    {2, u"Калькулятор для пересчёта пиксельных значений \"координат\" и \"длин\" при переносе \"оформлений "},
    {3, u"экранов\" между экранами с разными параметрами, без изменения текстур."},
    {4, u"=================================================================="},
    {5, u""},
    {6, u"Методика."},
    {7, u""},
    {8, u"Подготовка:"},
    {9, u""},
    {10, u"1. Выясняем параметры экрана оригинального оформления."},
    {11, u"2. Выясняем параметры нового экрана."},
    {12, u"3. Решаем какой вид адаптации будет применён:"},
    {13, u"-- с сохранением пиксельных размеров оригинала      - X Y ;"},
    {14, u"-- подстройка изменения высоты под изменения ширины - Y(x);"},
    {15, u"-- подстройка изменения ширины под изменение высоты - X(y)."},
    {16, u"4. Вводим значения разрешениий \"Исходного\" и \"Нового\" экранов в калькулятор."},
    {17, u""},
    {18, u"Процесс."},
    {19, u""},
    {20, u"1. Выбираем значение в \"файле настроек\"."},
    {21, u"2. Определяем смысл этого значения: координата (x, y) или длина (width, height)."},
    {22, u"3. Вводим это значение в поле \"Исходное значение\"."},
    {23, u"4. В соответствии со \"смыслом значения\" и \"видом адаптации\" выбираем результат и заменяем им "},
    {24, u"прежнее значение."},
    {25, u"5. И так со всеми \"x\" и \"width\" если правим X(y), \"y\" и \"height\" если правим Y(x), и  \"x\", \"y\", \"width\" и "},
    {26, u"\"height\" если правим XY."},
    {27, u""},
    {28, u""},
    {29, u"\"Дополнительно\" и \"Для ясности\"."},
    {30, u""},
    {31, u"1. Возможность адаптации без изменения текстур существует благодаря наличию у движка \"X-Ray\""},
    {32, u"способности \"тянуть\" текстуры. При адаптациях, везде, где описывается вывод текстуры, в теге "},
    {33, u"должны присутствовать параметры: x=\"\" y=\"\" width=\"\" height=\"\" stretch=\"1\"."},
    {34, u"2. Если отношения сторон экрана 16х10 или 16х9 - имя \"файла настроек\" (обычно) должно иметь "},
    {35, u"окончание \"_16\"."},
    {36, u"3. Если в исходном файле у параметра не указаны значения для ширины и высоты - т.е, \"stretch\" не "},
    {37, u"применяется - в конечном файле их надо добавить. В этом случае значения для параметров \"width\" и "},
    {38, u"\"height\" берутся из параметров текстуры, параметры дописываются в тег, и пересчитываюся."},
    {39, u"4. Иногда значения x=\"\" и y=\"\" имеют смысл длин, а не координат - это значит, что данный элемент "},
    {40, u"выводится относительно положения другого элемента - понятно, что результат, в этом случае, надо "},
    {41, u"брать для длин."},
    {42, u"5. Иногда, может встретится значение которое нет смысла или не нужно адаптировать - разберётесь."},
    {43, u"6. Иногда бывают значения которые почему-то не изменяются - их, всё равно можно подстроить: или "},
    {44, u"в параметрах текстуры, или попробовать заменить на \"auto_static\"."},
    {45, u"7. Даже для \"соседних\" (\"5х4 и 4х3\" или \"16х10 и 16х9\") пропорций имеет смысл делать отдельную "},
    {46, u"адаптацию - разница в изображении слишком большая."},
    {47, u""},
    {48, u"=================================================================="},
    {49, u"Калькулятор координат и длин: пересчёт оформлений экранов для движка \"X-Ray\"."},
    {50, u"Вопросы и пожелания - в меню \"Помощь\", пункт \"Техподдержка\"."},
    {51, u"=================================================================="},
};

QStringList MemoLines(const TForm4& form) {
  QStringList lines;
  for (QTextBlock block = form.Memo1->document()->begin(); block.isValid(); block = block.next()) {
    lines << block.text();
  }
  return lines;
}

}  // namespace

class AboutWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QApplication::setFont(ui::WindowFont()); }
  void init();
  void cleanup() { owner_.reset(); }

  void text_matches_line_by_line_data();
  void text_matches_line_by_line();
  void credit_lines_are_russian_and_fit_the_frame_data();
  void credit_lines_are_russian_and_fit_the_frame();
  void window_settings();
  void text_box_settings();
  void keys_change_nothing();
  void selected_text_is_copied();
  void whole_text_fits_the_box_in_the_programs_font();
  void box_follows_the_caret();
  void first_showing_is_centred_on_the_work_area();
  void later_showings_keep_where_it_was_left();

 private:
  std::unique_ptr<QWidget> owner_;
  TForm4* form_ = nullptr;
};

void AboutWindowTest::init() {
  owner_ = std::make_unique<QWidget>();
  owner_->resize(348, 330);
  form_ = new TForm4(owner_.get());  // owned, and destroyed, by owner_
}

void AboutWindowTest::text_matches_line_by_line_data() {
  QTest::addColumn<int>("number");
  QTest::addColumn<QString>("expected");
  for (const AboutLine& line : kExpectedLines)
    QTest::addRow("line %d", line.number) << line.number << QString::fromStdU16String(std::u16string(line.text));
}

void AboutWindowTest::text_matches_line_by_line() {
  QFETCH(int, number);
  QFETCH(QString, expected);
  const QStringList lines = MemoLines(*form_);
  QCOMPARE(lines.size(), 51);
  QCOMPARE(lines[number - 1], expected);
}

void AboutWindowTest::credit_lines_are_russian_and_fit_the_frame_data() {
  QTest::addColumn<int>("number");
  QTest::newRow("line 49") << 49;
  QTest::newRow("line 50") << 50;
}

void AboutWindowTest::credit_lines_are_russian_and_fit_the_frame() {
  QFETCH(int, number);
  const QStringList lines = MemoLines(*form_);
  QCOMPARE(lines.size(), 51);
  const QString& line = lines[number - 1];
  QVERIFY(!line.trimmed().isEmpty());
  QVERIFY2(line.contains(QChar(u'а')) || line.contains(QChar(u'о')), "not Russian");
  // The closing block stands between two rules of 66 "="; a credit line longer
  // than that would wrap.
  QVERIFY(line.size() <= 90);
}

void AboutWindowTest::window_settings() {
  QCOMPARE(form_->windowTitle(), QStringLiteral("О программе"));
  QVERIFY(form_->isWindow());
  QCOMPARE(form_->parentWidget(), owner_.get());  // owned by the main window
  QVERIFY2(!form_->isVisible(), "hidden after creation");

  // Client area fixed at 546 x 677: the user cannot resize it.
  QCOMPARE(form_->size(), QSize(546, 677));
  QCOMPARE(form_->minimumSize(), QSize(546, 677));
  QCOMPARE(form_->maximumSize(), QSize(546, 677));

  const Qt::WindowFlags flags = form_->windowFlags();
  QCOMPARE(flags & Qt::WindowType_Mask, Qt::Dialog);  // the owner hint needs a dialog-type window
  QVERIFY(flags.testFlag(Qt::WindowSystemMenuHint));
  QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
  QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
  QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
  QVERIFY(!flags.testFlag(Qt::WindowStaysOnTopHint));
}

void AboutWindowTest::text_box_settings() {
  QTextEdit* memo = form_->Memo1;
  QCOMPARE(memo->objectName(), QStringLiteral("Memo1"));
  QCOMPARE(form_->findChildren<QTextEdit*>().size(), 1);
  form_->show();
  QVERIFY(QTest::qWaitForWindowExposed(form_));
  // 2 pixels free at the left and right, 4 above and below.
  QCOMPARE(memo->geometry(), QRect(2, 4, 542, 669));
  QVERIFY(memo->isReadOnly());
  QCOMPARE(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  QCOMPARE(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  QCOMPARE(memo->lineWrapMode(), QTextEdit::WidgetWidth);
  QCOMPARE(memo->wordWrapMode(), QTextOption::WordWrap);  // broken at spaces, never inside a word
  QVERIFY(!memo->tabChangesFocus());
  QVERIFY(memo->textInteractionFlags().testFlag(Qt::TextSelectableByKeyboard));
  QVERIFY(memo->textInteractionFlags().testFlag(Qt::TextSelectableByMouse));
}

// Typing, pasting, deleting, Enter and Tab change nothing, and the focus stays
// in the box.
void AboutWindowTest::keys_change_nothing() {
  form_->show();
  form_->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(form_));
  QTextEdit* memo = form_->Memo1;
  QCOMPARE(QApplication::focusWidget(), memo);  // focus in the box when the window becomes active
  const QString before = memo->toPlainText();

  QApplication::clipboard()->setText(QStringLiteral("вставка"));
  QTest::keyClicks(memo, QStringLiteral("abc"));
  QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier);
  QTest::keyClick(memo, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(memo, Qt::Key_Delete);
  QTest::keyClick(memo, Qt::Key_Backspace);
  QTest::keyClick(memo, Qt::Key_X, Qt::ControlModifier);
  QTest::keyClick(memo, Qt::Key_Tab);
  QCOMPARE(QApplication::focusWidget(), memo);  // Tab leaves the focus in the box

  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
  QApplication::sendEvent(memo, &enter);
  QVERIFY2(!enter.isAccepted(), "the box does not take Enter");

  QCOMPARE(memo->toPlainText(), before);
}

void AboutWindowTest::selected_text_is_copied() {
  form_->show();
  QVERIFY(QTest::qWaitForWindowExposed(form_));
  QTextEdit* memo = form_->Memo1;
  QApplication::clipboard()->clear();
  QTest::keyClick(memo, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(memo, Qt::Key_C, Qt::ControlModifier);
  QCOMPARE(QApplication::clipboard()->text(), memo->toPlainText());
}

// In the program's font every line fits on one row and the 51 rows fill the
// box without a cut: all of the text is seen without moving the caret.
void AboutWindowTest::whole_text_fits_the_box_in_the_programs_font() {
  form_->show();
  QVERIFY(QTest::qWaitForWindowExposed(form_));
  QTextEdit* memo = form_->Memo1;
  QCOMPARE(QFontInfo(memo->font()).family(), QStringLiteral("Coordcalc Tahoma"));  // the program's font
  QCOMPARE(memo->fontMetrics().height(), 13);
  QStringList wrapped;
  int rows = 0;
  for (QTextBlock block = memo->document()->begin(); block.isValid(); block = block.next()) {
    if (block.layout()->lineCount() != 1) wrapped << block.text();
    rows += block.layout()->lineCount();
  }
  QCOMPARE(wrapped, QStringList{});
  QCOMPARE(rows, 51);
  QVERIFY(memo->document()->size().height() <= memo->viewport()->height());
  QCOMPARE(memo->verticalScrollBar()->maximum(), 0);  // nothing to scroll to
}

// With no scroll bar, text below the lower edge is reached by moving the caret.
void AboutWindowTest::box_follows_the_caret() {
  form_->show();
  QVERIFY(QTest::qWaitForWindowExposed(form_));
  QTextEdit* memo = form_->Memo1;
  // A narrower box wraps more rows than it can show, whatever the font.
  memo->setFixedSize(300, 200);
  QTest::keyClick(memo, Qt::Key_End, Qt::ControlModifier);
  QVERIFY(memo->verticalScrollBar()->value() > 0);
  QVERIFY(memo->viewport()->rect().contains(memo->cursorRect()));
  QTest::keyClick(memo, Qt::Key_Home, Qt::ControlModifier);
  QCOMPARE(memo->verticalScrollBar()->value(), 0);
}

void AboutWindowTest::first_showing_is_centred_on_the_work_area() {
  // As in the program: the main window is on screen when About is chosen.
  owner_->move(10, 10);
  owner_->show();
  QVERIFY(QTest::qWaitForWindowExposed(owner_.get()));
  form_->show();
  QVERIFY(QTest::qWaitForWindowExposed(form_));
  const QRect work_area = form_->screen()->availableGeometry();
  const QRect frame = form_->frameGeometry();
  // Centred to the pixel, an odd remainder going to the right and bottom.
  QVERIFY(std::abs((frame.left() - work_area.left()) - (work_area.right() - frame.right())) <= 1);
  QVERIFY(std::abs((frame.top() - work_area.top()) - (work_area.bottom() - frame.bottom())) <= 1);
}

void AboutWindowTest::later_showings_keep_where_it_was_left() {
  form_->show();
  QVERIFY(QTest::qWaitForWindowExposed(form_));
  const QPoint moved(37, 21);
  form_->move(moved);
  QApplication::processEvents();
  const QPointer<TForm4> guard(form_);
  QVERIFY(form_->close());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QVERIFY2(!guard.isNull(), "closing only hides");
  QVERIFY(!form_->isVisible());

  form_->show();
  QVERIFY(QTest::qWaitForWindowExposed(form_));
  QCOMPARE(form_->pos(), moved);  // not centred again
}

QTEST_MAIN(AboutWindowTest)
#include "about_window_test.moc"
