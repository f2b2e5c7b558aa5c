// A settings-change announcement gives the decimal mark the regional value.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QLocale>
#include <QWidget>

#include "core/decimal_mark.h"
#include "ui/settings_watch.h"

namespace {

// The watch stays installed for the rest of the process, as in the program;
// it reads whatever this variable holds when an announcement arrives.
char16_t regional_mark = u',';
int reads = 0;

char16_t ReadRegionalMark() {
  ++reads;
  return regional_mark;
}

class SettingsWatchTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ui::WatchSettingsAnnouncements(*QCoreApplication::instance(), ReadRegionalMark); }
  void SetUp() override {
    core::SetDecimalMark(u'.');
    reads = 0;
  }
  void TearDown() override { core::SetDecimalMark(u'.'); }

  static void Announce() {
    QCoreApplication::postEvent(QCoreApplication::instance(), new QEvent(QEvent::LocaleChange));
    QCoreApplication::processEvents();
  }
};

TEST_F(SettingsWatchTest, AnnouncementTakesTheRegionalMark) {
  regional_mark = u',';
  Announce();
  EXPECT_EQ(core::DecimalMark(), u',');
  EXPECT_EQ(reads, 1) << "read once per announcement";

  // Nothing sets "." back, but a later announcement reads again.
  regional_mark = u'.';
  Announce();
  EXPECT_EQ(core::DecimalMark(), u'.');
}

TEST_F(SettingsWatchTest, OnlyTheApplicationsAnnouncementCounts) {
  regional_mark = u',';
  // A widget hears LocaleChange when its own locale is set: no announcement.
  QWidget widget;
  widget.setLocale(QLocale(QLocale::Russian));
  QEvent change(QEvent::LocaleChange);
  QCoreApplication::sendEvent(&widget, &change);
  QCoreApplication::processEvents();
  EXPECT_EQ(core::DecimalMark(), u'.');
  EXPECT_EQ(reads, 0);
}

}  // namespace
