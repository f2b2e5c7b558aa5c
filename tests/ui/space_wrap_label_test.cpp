// Labels that wrap only at spaces: where the lines break, and a word wider
// than the label kept whole on its line.
#include <QApplication>
#include <QFontMetrics>
#include <QTest>

#include "ui/space_wrap_label.h"
#include "ui/window_font.h"

class SpaceWrapLabelTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QApplication::setFont(ui::WindowFont()); }

  void lines_data();
  void lines();
  void label_draws_its_own_lines();
};

void SpaceWrapLabelTest::lines_data() {
  QTest::addColumn<QString>("text");
  // The width is that of a text in the window font, plus a few pixels: rows
  // stay right whatever the font's exact widths.
  QTest::addColumn<QString>("width_of");
  QTest::addColumn<int>("plus");
  QTest::addColumn<QStringList>("lines");

  QTest::newRow("number wider than the label: whole, not cut after its mark")
      << "1.235E004" << "1.23" << 0 << QStringList{"1.235E004"};
  QTest::newRow("negative number, one pixel short") << "-1.235E004" << "-1.235E004" << -1
                                                    << QStringList{"-1.235E004"};
  QTest::newRow("fits exactly") << "ab cd" << "ab cd" << 0 << QStringList{"ab cd"};
  QTest::newRow("one pixel short: breaks at the space") << "ab cd" << "ab cd" << -1 << QStringList{"ab", "cd"};
  QTest::newRow("words fill a line while they fit") << "aa bb cc dd" << "aa bb" << 1
                                                    << QStringList{"aa bb", "cc dd"};
  QTest::newRow("a long word stands alone") << "a 1.235E004 b" << "a b" << 0
                                            << QStringList{"a", "1.235E004", "b"};
  QTest::newRow("spaces at a break belong to neither line") << "two   spaces" << "spaces" << 0
                                                            << QStringList{"two", "spaces"};
  QTest::newRow("a run of spaces inside a line stays") << "a  b" << "a  b" << 0 << QStringList{"a  b"};
  QTest::newRow("leading spaces stay") << "  a" << "  a" << 0 << QStringList{"  a"};
  QTest::newRow("empty") << "" << "" << 10 << QStringList{""};
}

void SpaceWrapLabelTest::lines() {
  QFETCH(QString, text);
  QFETCH(QString, width_of);
  QFETCH(int, plus);
  QFETCH(QStringList, lines);
  const QFontMetrics metrics(ui::WindowFont());
  QCOMPARE(ui::LinesBrokenAtSpaces(text, metrics, metrics.horizontalAdvance(width_of) + plus), lines);
}

void SpaceWrapLabelTest::label_draws_its_own_lines() {
  ui::SpaceWrapLabel label(QStringLiteral("1.235E004"));
  label.setGeometry(0, 0, 20, 26);
  // Qt's word wrap stays off: it breaks inside words.
  QVERIFY(!label.wordWrap());
  QCOMPARE(label.Lines(), QStringList{"1.235E004"});
  label.setText(QStringLiteral("1.333 1.250"));
  QCOMPARE(label.Lines(), (QStringList{"1.333", "1.250"}));
}

QTEST_MAIN(SpaceWrapLabelTest)
#include "space_wrap_label_test.moc"
