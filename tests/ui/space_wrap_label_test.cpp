// Labels that wrap only at spaces draw the shared line-breaking rule's lines
// in the window font: a word wider than the label kept whole on its line.
#include <QApplication>
#include <QTest>

#include "ui/space_wrap_label.h"
#include "ui/window_font.h"

class SpaceWrapLabelTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QApplication::setFont(ui::WindowFont()); }

  void label_draws_its_own_lines();
};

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
