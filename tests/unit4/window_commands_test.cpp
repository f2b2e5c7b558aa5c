// The main window's commands, driven through the real menu items and button.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWindow>
#include <memory>
#include <string>
#include <vector>

#include "core/decimal_mark.h"
#include "core/startup.h"
#include "testing/memory_fields.h"
#include "core/calculation.h"
#include "qt_printers.h"
#include "regional_settings_stub.h"
#include "ui/Unit3.h"
#include "ui/Unit4.h"
#include "ui/support_page_address.h"

namespace {

using core::Field;

constexpr Field kOutputFields[] = {Field::Label13, Field::Label14, Field::Label15, Field::Label17,
                                   Field::Edit12,  Field::Edit13,  Field::Edit14,  Field::Edit18,
                                   Field::Edit19,  Field::Edit20,  Field::Edit21,  Field::Edit22};

// QTest::qWaitForWindowActive() also counts a window whose owner is active;
// this waits for the window itself.
bool BecomesActive(QWidget* window) {
  return QTest::qWaitFor([window] { return QApplication::activeWindow() == window; });
}

struct OpenedAddress {
  QString address;
  QWidget* parent;
};

class WindowCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override { NewWindow(); }

  // A fresh main window, shown: every run starts with an empty source list.
  void NewWindow() {
    form_ = std::make_unique<TForm3>(
        [this](QWidget*, const QString& message) { errors_ << message; },
        [this](const QString& address, QWidget* parent) { opened_.push_back({address, parent}); });
    form_->move(40, 30);
    form_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form_.get()));
  }
  void TearDown() override {
    EXPECT_TRUE(errors_.isEmpty()) << errors_.join(u'\n').toStdString();
    core::SetDecimalMark(u'.');
  }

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

struct RememberCase {
  const char* name;
  std::vector<QString> pressed_with;  // the source value's text at each press
  QStringList remembered;
};

// A valid non-zero number joins the end of the list as typed, unless an entry
// equal to it, letter case ignored, is there already.
const RememberCase kRememberCases[] = {
    {"same text twice", {"100", "100"}, {"100"}},
    {"case ignored", {"1e2", "1E2"}, {"1e2"}},
    {"same value, other texts", {"100", "0100", " 100"}, {"100", "0100", " 100"}},
    {"written as typed, not as read", {"1.50", "1.5"}, {"1.50", "1.5"}},
    {"zero", {"0"}, {}},
    {"zero with a fraction", {"0.0"}, {}},
    {"negative zero", {"-0"}, {}},
    {"empty", {""}, {}},
    {"not a number", {"abc"}, {}},
    {"negative values count", {"-5"}, {"-5"}},
};

TEST_F(WindowCommandsTest, RememberThroughTheButton) {
  for (const RememberCase& c : kRememberCases) {
    SCOPED_TRACE(c.name);
    NewWindow();
    QComboBox& source = ComboBox("ComboBox1");
    for (const QString& text : c.pressed_with) {
      source.setEditText(text);
      // Stale marks in every ratio and result field show whether a calculation ran.
      for (Field field : kOutputFields) form_->WriteText(field, u"stale");
      QTest::mouseClick(&Button1(), Qt::LeftButton);
      EXPECT_EQ(source.currentText(), text) << "the field keeps its text";
      for (Field field : kOutputFields) {
        EXPECT_EQ(form_->ReadText(field), u"stale") << "no calculation runs";
      }
    }
    EXPECT_EQ(Choices("ComboBox1"), c.remembered);
  }
}

TEST_F(WindowCommandsTest, OnTopTwiceReturnsToNormal) {
  QAction* n1 = form_->N1;
  ASSERT_TRUE(n1->isCheckable()) << "the item shows a check mark";
  EXPECT_FALSE(n1->isChecked());
  const QRect geometry = form_->geometry();
  const WId id = form_->winId();

  n1->trigger();
  EXPECT_TRUE(n1->isChecked());
  EXPECT_TRUE(form_->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_EQ(form_->winId(), id) << "not re-created";
  EXPECT_EQ(form_->geometry(), geometry);
  EXPECT_TRUE(form_->isVisible());

  n1->trigger();
  EXPECT_FALSE(n1->isChecked());
  EXPECT_FALSE(form_->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_EQ(form_->winId(), id);
  EXPECT_EQ(form_->geometry(), geometry);
}

TEST_F(WindowCommandsTest, OnTopHandlerOwnsTheCheckMark) {
  // Called directly, as from any other trigger, it inverts the mark once.
  form_->N1Click(form_->N1);
  EXPECT_TRUE(form_->N1->isChecked());
  EXPECT_TRUE(form_->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  form_->N1Click(form_->N1);
  EXPECT_FALSE(form_->N1->isChecked());
  EXPECT_FALSE(form_->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

TEST_F(WindowCommandsTest, OnTopMarkChangesWithoutANativeWindow) {
  // The platform call cannot work on a window that was never shown; the check
  // mark changes all the same.
  TForm3 hidden([](QWidget*, const QString&) {});
  hidden.N1->trigger();
  EXPECT_TRUE(hidden.N1->isChecked());
}

TEST_F(WindowCommandsTest, AboutShownTwiceIsOneWindow) {
  form_->N2->trigger();
  ASSERT_NE(Form4, nullptr);
  TForm4* about = Form4;
  EXPECT_EQ(about->parentWidget(), form_.get()) << "owned by the main window";
  EXPECT_TRUE(about->isVisible());
  EXPECT_TRUE(BecomesActive(about));
  EXPECT_EQ(QApplication::focusWidget(), about->Memo1);

  // Back to the main window, then About again: the same window comes forward.
  form_->activateWindow();
  ASSERT_TRUE(BecomesActive(form_.get()));
  EXPECT_EQ(QApplication::focusWidget(), nullptr) << "no control of the main window takes the focus";
  form_->N2->trigger();
  EXPECT_EQ(Form4, about);
  EXPECT_EQ(form_->findChildren<TForm4*>().size(), 1);
  EXPECT_TRUE(BecomesActive(about));
  EXPECT_EQ(QApplication::focusWidget(), about->Memo1);
}

TEST_F(WindowCommandsTest, AboutKeepsItsPlaceAfterAMoveAndAClose) {
  form_->N2->trigger();
  ASSERT_NE(Form4, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Form4));
  const QPoint moved = Form4->pos() + QPoint(25, -13);
  Form4->move(moved);
  QApplication::processEvents();
  Form4->close();
  EXPECT_FALSE(Form4->isVisible());
  EXPECT_TRUE(form_->isVisible()) << "the main window is unaffected";

  form_->N2->trigger();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Form4));
  EXPECT_EQ(Form4->pos(), moved);
}

TEST_F(WindowCommandsTest, SupportPageGoesToTheOpener) {
  form_->N791->trigger();
  ASSERT_EQ(opened_.size(), 1u);
  EXPECT_EQ(opened_[0].address, QString::fromUtf16(ui::SupportPageAddress));
  EXPECT_EQ(opened_[0].parent, form_.get());
}

// After the host announces regional settings with ",", new texts are read
// and written with ",": the comma is the mark, the full stop is not.
TEST_F(WindowCommandsTest, AnnouncedRegionalCommaRulesNewTexts) {
  // The same inputs on the plain model, with "." (FormCreate sets it, so this
  // comes before the announcement).
  core::MemoryFields reference;
  core::FormCreate(reference);
  reference.SetUserText(Field::ComboBox1, u"1.5");
  core::calc(reference, u'.');

  test::EnsureSettingsWatch();
  test::regional_mark = u',';
  test::AnnounceSettingsChange();
  ASSERT_EQ(core::DecimalMark(), u',');

  // The factors on screen still read "1.250" and "1.333" and no longer parse;
  // typing a width again rewrites the ratios with the comma.
  Type("ComboBox3", QStringLiteral("1280"));
  EXPECT_EQ(form_->ReadText(Field::Label13), u"1,333");
  EXPECT_EQ(form_->ReadText(Field::Label14), u"1,250");
  EXPECT_EQ(form_->ReadText(Field::Label15), u"1,333");
  EXPECT_EQ(form_->ReadText(Field::Label17), u"1,250");

  // "1,5" is read as one and a half: the results equal those of "1.5" under ".".
  Type("ComboBox1", QStringLiteral("1,5"));
  for (Field field : {Field::Edit12, Field::Edit13, Field::Edit14, Field::Edit18, Field::Edit19, Field::Edit20,
                      Field::Edit21, Field::Edit22}) {
    EXPECT_EQ(form_->ReadText(field), reference.ReadText(field)) << core::SpecOf(field).name;
  }

  // Remember takes "1,5" and refuses "1.5", which is no number any more.
  QTest::mouseClick(&Button1(), Qt::LeftButton);
  ComboBox("ComboBox1").setEditText(QStringLiteral("1.5"));
  QTest::mouseClick(&Button1(), Qt::LeftButton);
  EXPECT_EQ(Choices("ComboBox1"), QStringList{QStringLiteral("1,5")});
}

}  // namespace
