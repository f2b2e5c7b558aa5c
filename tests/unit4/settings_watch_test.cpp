// A settings-change announcement gives the decimal mark the regional value.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QLocale>
#include <QWidget>

#include "core/decimal_mark.h"
#include "regional_settings_stub.h"

namespace {

class SettingsWatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::EnsureSettingsWatch();
    core::SetDecimalMark(u'.');
    test::regional_reads = 0;
  }
  void TearDown() override { core::SetDecimalMark(u'.'); }
};

TEST_F(SettingsWatchTest, AnnouncementTakesTheRegionalMark) {
  test::regional_mark = u',';
  test::AnnounceSettingsChange();
  EXPECT_EQ(core::DecimalMark(), u',');
  EXPECT_EQ(test::regional_reads, 1) << "read once per announcement";

  // A later announcement reads the settings again.
  test::regional_mark = u'.';
  test::AnnounceSettingsChange();
  EXPECT_EQ(core::DecimalMark(), u'.');
}

TEST_F(SettingsWatchTest, OnlyTheApplicationsAnnouncementCounts) {
  test::regional_mark = u',';
  // A widget hears LocaleChange when its own locale is set: no announcement.
  QWidget widget;
  widget.setLocale(QLocale(QLocale::Russian));
  QEvent change(QEvent::LocaleChange);
  QCoreApplication::sendEvent(&widget, &change);
  QCoreApplication::processEvents();
  EXPECT_EQ(core::DecimalMark(), u'.');
  EXPECT_EQ(test::regional_reads, 0);
}

}  // namespace
