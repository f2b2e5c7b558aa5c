// The main window's commands, driven through the real menu items and button.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>
#include <memory>
#include <vector>

#include "core/calculation.h"
#include "core/decimal_mark.h"
#include "core/startup.h"
#include "testing/memory_fields.h"
#include "form3_window.h"
#include "regional_settings_stub.h"
#include "ui/Unit3.h"
#include "ui/Unit4.h"
#include "shell/support_page_address.h"
#include "ui/window_font.h"

namespace {

using core::Field;

constexpr Field kOutputFields[] = {Field::Label13, Field::Label14, Field::Label15, Field::Label17,
                                   Field::Edit12,  Field::Edit13,  Field::Edit14,  Field::Edit18,
                                   Field::Edit19,  Field::Edit20,  Field::Edit21,  Field::Edit22};
constexpr Field kResultFields[] = {Field::Edit12, Field::Edit13, Field::Edit14, Field::Edit18,
                                   Field::Edit19, Field::Edit20, Field::Edit21, Field::Edit22};

// QTest::qWaitForWindowActive() also counts a window whose owner is active;
// this waits for the window itself.
bool BecomesActive(QWidget* window) {
  return QTest::qWaitFor([window] { return QApplication::activeWindow() == window; });
}

QString Read(const core::WindowFields& fields, Field field) {
  return QString::fromStdU16String(fields.ReadText(field));
}

struct OpenedAddress {
  QString address;
  QWidget* parent;
};

}  // namespace

class WindowCommandsTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QApplication::setFont(ui::WindowFont()); }
  // A fresh main window, shown, for every test: each starts with an empty source list.
  void init();
  void cleanup();

  void remember_through_the_button_data();
  void remember_through_the_button();
  void remembering_keeps_the_text_and_runs_nothing();
  void on_top_twice_returns_to_normal();
  void on_top_handler_owns_the_check_mark();
  void on_top_mark_changes_without_a_native_window();
  void about_shown_twice_is_one_window();
  void about_keeps_its_place_after_a_move_and_a_close();
  void support_page_goes_to_the_opener();
  void announced_regional_comma_rules_new_texts();

 private:
  QComboBox& ComboBox(const char* name) { return *form_->findChild<QComboBox*>(QLatin1String(name)); }
  QPushButton& Button1() { return *form_->findChild<QPushButton*>(QStringLiteral("Button1")); }

  // What the user does: select the field's text and type over it.
  void Type(const char* field, const QString& text) {
    QComboBox& box = ComboBox(field);
    box.setFocus();
    QTest::keyClick(&box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&box, Qt::Key_Delete);
    QTest::keyClicks(&box, text);
  }

  QStringList Choices(const char* field) {
    QComboBox& box = ComboBox(field);
    QStringList choices;
    for (int i = 0; i < box.count(); ++i) choices << box.itemText(i);
    return choices;
  }

  std::unique_ptr<TForm3> form_;
  QStringList errors_;
  std::vector<OpenedAddress> opened_;
};

void WindowCommandsTest::init() {
  errors_.clear();
  opened_.clear();
  form_ = std::make_unique<TForm3>(
      [this](QWidget*, const QString& message) { errors_ << message; },
      [this](const QString& address, QWidget* parent) { opened_.push_back({address, parent}); });
  form_->move(40, 30);
  form_->show();
  QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
}

void WindowCommandsTest::cleanup() {
  form_.reset();
  core::SetDecimalMark(u'.');
  QVERIFY2(errors_.isEmpty(), qPrintable(errors_.join(u'\n')));
}

// A valid non-zero number joins the end of the list as typed, unless an entry
// equal to it, letter case ignored, is there already.
void WindowCommandsTest::remember_through_the_button_data() {
  QTest::addColumn<QStringList>("pressed_with");  // the source value's text at each press
  QTest::addColumn<QStringList>("remembered");
  QTest::newRow("same text twice") << QStringList{"100", "100"} << QStringList{"100"};
  QTest::newRow("case ignored") << QStringList{"1e2", "1E2"} << QStringList{"1e2"};
  QTest::newRow("same value, other texts") << QStringList{"100", "0100", " 100"}
                                           << QStringList{"100", "0100", " 100"};
  QTest::newRow("written as typed, not as read") << QStringList{"1.50", "1.5"} << QStringList{"1.50", "1.5"};
  QTest::newRow("zero") << QStringList{"0"} << QStringList{};
  QTest::newRow("zero with a fraction") << QStringList{"0.0"} << QStringList{};
  QTest::newRow("negative zero") << QStringList{"-0"} << QStringList{};
  QTest::newRow("empty") << QStringList{""} << QStringList{};
  QTest::newRow("not a number") << QStringList{"abc"} << QStringList{};
  QTest::newRow("negative values count") << QStringList{"-5"} << QStringList{"-5"};
}

void WindowCommandsTest::remember_through_the_button() {
  QFETCH(QStringList, pressed_with);
  QFETCH(QStringList, remembered);
  QComboBox& source = ComboBox("ComboBox1");
  for (const QString& text : pressed_with) {
    source.setEditText(text);
    // Stale marks in every ratio and result field show whether a calculation ran.
    for (Field field : kOutputFields) form_->WriteText(field, u"stale");
    QTest::mouseClick(&Button1(), Qt::LeftButton);
    QCOMPARE(source.currentText(), text);  // the field keeps its text
    for (Field field : kOutputFields) QCOMPARE(Read(*form_, field), QStringLiteral("stale"));  // no calculation
  }
  QCOMPARE(Choices("ComboBox1"), remembered);
}

void WindowCommandsTest::remembering_keeps_the_text_and_runs_nothing() {
  auto* list = form_->findChild<ui::ListField*>(QStringLiteral("ComboBox1"));
  QSignalSpy calcs(list, &ui::ListField::textChangedByUser);
  list->lineEdit()->setSelection(1, 1);
  QTest::mouseClick(&Button1(), Qt::LeftButton);
  QCOMPARE(list->count(), 1);
  QCOMPARE(list->itemText(0), QStringLiteral("100"));
  QCOMPARE(list->currentText(), QStringLiteral("100"));
  QCOMPARE(list->currentIndex(), -1);
  QCOMPARE(calcs.size(), 0);
  // The remembered value now completes a typed 1.
  test::TypeOverAll(list, "1");
  QCOMPARE(list->currentText(), QStringLiteral("100"));
  QCOMPARE(list->lineEdit()->selectedText(), QStringLiteral("00"));
}

void WindowCommandsTest::on_top_twice_returns_to_normal() {
  QAction* n1 = form_->N1;
  QVERIFY2(n1->isCheckable(), "the item shows a check mark");
  QVERIFY(!n1->isChecked());
  const QRect geometry = form_->geometry();
  const WId id = form_->winId();

  n1->trigger();
  QVERIFY(n1->isChecked());
  QVERIFY(form_->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
  QCOMPARE(form_->winId(), id);  // not re-created
  QCOMPARE(form_->geometry(), geometry);
  QVERIFY(form_->isVisible());

  n1->trigger();
  QVERIFY(!n1->isChecked());
  QVERIFY(!form_->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
  QCOMPARE(form_->winId(), id);
  QCOMPARE(form_->geometry(), geometry);
}

void WindowCommandsTest::on_top_handler_owns_the_check_mark() {
  // Called directly, as from any other trigger, it inverts the mark once.
  form_->N1Click(form_->N1);
  QVERIFY(form_->N1->isChecked());
  QVERIFY(form_->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  form_->N1Click(form_->N1);
  QVERIFY(!form_->N1->isChecked());
  QVERIFY(!form_->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

void WindowCommandsTest::on_top_mark_changes_without_a_native_window() {
  // The platform call cannot work on a window that was never shown; the check
  // mark changes all the same.
  TForm3 hidden([](QWidget*, const QString&) {});
  hidden.N1->trigger();
  QVERIFY(hidden.N1->isChecked());
}

void WindowCommandsTest::about_shown_twice_is_one_window() {
  form_->N2->trigger();
  QVERIFY(Form4 != nullptr);
  TForm4* about = Form4;
  QCOMPARE(about->parentWidget(), form_.get());  // owned by the main window
  QVERIFY(about->isVisible());
  QVERIFY(BecomesActive(about));
  QCOMPARE(QApplication::focusWidget(), about->Memo1);

  // Back to the main window, then About again: the same window comes forward.
  form_->activateWindow();
  QVERIFY(BecomesActive(form_.get()));
  QCOMPARE(QApplication::focusWidget(), nullptr);  // no control of the main window takes the focus
  form_->N2->trigger();
  QCOMPARE(Form4, about);
  QCOMPARE(form_->findChildren<TForm4*>().size(), 1);
  QVERIFY(BecomesActive(about));
  QCOMPARE(QApplication::focusWidget(), about->Memo1);
}

void WindowCommandsTest::about_keeps_its_place_after_a_move_and_a_close() {
  form_->N2->trigger();
  QVERIFY(Form4 != nullptr);
  QVERIFY(QTest::qWaitForWindowExposed(Form4));
  const QPoint moved = Form4->pos() + QPoint(25, -13);
  Form4->move(moved);
  QApplication::processEvents();
  Form4->close();
  QVERIFY(!Form4->isVisible());
  QVERIFY2(form_->isVisible(), "the main window is unaffected");

  form_->N2->trigger();
  QVERIFY(QTest::qWaitForWindowExposed(Form4));
  QCOMPARE(Form4->pos(), moved);
}

void WindowCommandsTest::support_page_goes_to_the_opener() {
  form_->N791->trigger();
  QCOMPARE(opened_.size(), 1u);
  QCOMPARE(opened_[0].address, QString::fromUtf16(shell::SupportPageAddress));
  QCOMPARE(opened_[0].parent, form_.get());
}

// After the host announces regional settings with ",", new texts are read
// and written with ",": the comma is the mark, the full stop is not.
void WindowCommandsTest::announced_regional_comma_rules_new_texts() {
  // The same inputs on the plain model, with "." (FormCreate sets it, so this
  // comes before the announcement).
  core::MemoryFields reference;
  core::FormCreate(reference);
  reference.SetUserText(Field::ComboBox1, u"1.5");
  core::calc(reference, u'.');

  test::EnsureSettingsWatch();
  test::regional_mark = u',';
  test::AnnounceSettingsChange();
  QCOMPARE(QChar(core::DecimalMark()), QChar(u','));

  // The factors on screen still read "1.250" and "1.333" and no longer parse;
  // typing a width again rewrites the ratios with the comma.
  Type("ComboBox3", QStringLiteral("1280"));
  QCOMPARE(Read(*form_, Field::Label13), QStringLiteral("1,333"));
  QCOMPARE(Read(*form_, Field::Label14), QStringLiteral("1,250"));
  QCOMPARE(Read(*form_, Field::Label15), QStringLiteral("1,333"));
  QCOMPARE(Read(*form_, Field::Label17), QStringLiteral("1,250"));

  // "1,5" is read as one and a half: the results equal those of "1.5" under ".".
  Type("ComboBox1", QStringLiteral("1,5"));
  QStringList shown, expected;
  for (Field field : kResultFields) {
    shown << Read(*form_, field);
    expected << Read(reference, field);
  }
  QCOMPARE(shown, expected);

  // Remember takes "1,5" and refuses "1.5", which is no number any more.
  QTest::mouseClick(&Button1(), Qt::LeftButton);
  ComboBox("ComboBox1").setEditText(QStringLiteral("1.5"));
  QTest::mouseClick(&Button1(), Qt::LeftButton);
  QCOMPARE(Choices("ComboBox1"), QStringList{QStringLiteral("1,5")});
}

QTEST_MAIN(WindowCommandsTest)
#include "window_commands_test.moc"
