// Places and sizes of the windows follow the font's text height.
#include <QTest>

#include "shell/density.h"

// Feeds single lengths through shell::ScaleToTextHeight and compares the whole-pixel results; a
// text height of 13 leaves a length unchanged.
class DensityTest : public QObject {
  Q_OBJECT

 private slots:
  void density_scaling_data();
  void density_scaling();
};

void DensityTest::density_scaling_data() {
  QTest::addColumn<int>("length");
  QTest::addColumn<int>("text_height");
  QTest::addColumn<int>("scaled");
  QTest::newRow("design height") << 348 << 13 << 348;
  QTest::newRow("348*11/13 = 294.46") << 348 << 11 << 294;
  QTest::newRow("312*11/13 = 264") << 312 << 11 << 264;
  // 17.77 must give 18, and 8.6 further down must give 9; cutting off the fraction would give 17
  // and 8.
  QTest::newRow("21*11/13 = 17.77") << 21 << 11 << 18;
  QTest::newRow("6*11/13 = 5.08") << 6 << 11 << 5;
  QTest::newRow("348*16/13 = 428.3") << 348 << 16 << 428;
  QTest::newRow("7*16/13 = 8.6") << 7 << 16 << 9;
  QTest::newRow("0") << 0 << 16 << 0;
}

void DensityTest::density_scaling() {
  QFETCH(int, length);
  QFETCH(int, text_height);
  QFETCH(int, scaled);
  QCOMPARE(shell::ScaleToTextHeight(length, text_height), scaled);
}

QTEST_MAIN(DensityTest)
#include "density_test.moc"
