// A settings-change announcement gives the decimal mark the regional value.
#include <QCoreApplication>
#include <QEvent>
#include <QLocale>
#include <QTest>
#include <QWidget>

#include "core/decimal_mark.h"
#include "regional_settings_stub.h"

class SettingsWatchTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    test::EnsureSettingsWatch();
    core::SetDecimalMark(u'.');
    test::regional_reads = 0;
  }
  void cleanup() { core::SetDecimalMark(u'.'); }

  void announcement_takes_the_regional_mark();
  void only_the_applications_announcement_counts();
};

void SettingsWatchTest::announcement_takes_the_regional_mark() {
  test::regional_mark = u',';
  test::AnnounceSettingsChange();
  QCOMPARE(QChar(core::DecimalMark()), QChar(u','));
  QCOMPARE(test::regional_reads, 1);  // read once per announcement

  // A later announcement reads the settings again.
  test::regional_mark = u'.';
  test::AnnounceSettingsChange();
  QCOMPARE(QChar(core::DecimalMark()), QChar(u'.'));
}

void SettingsWatchTest::only_the_applications_announcement_counts() {
  test::regional_mark = u',';
  // A widget hears LocaleChange when its own locale is set: no announcement.
  QWidget widget;
  widget.setLocale(QLocale(QLocale::Russian));
  QEvent change(QEvent::LocaleChange);
  QCoreApplication::sendEvent(&widget, &change);
  QCoreApplication::processEvents();
  QCOMPARE(QChar(core::DecimalMark()), QChar(u'.'));
  QCOMPARE(test::regional_reads, 0);
}

QTEST_MAIN(SettingsWatchTest)
#include "settings_watch_test.moc"
