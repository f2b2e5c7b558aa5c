// Where a window's outer frame goes when it is first shown.
#include <QTest>

#include "ui/placement.h"

// Runs ui::CentredPlacement over a table of desktops and outer frame sizes. The frame is centred
// on the desktop, but in these rows its top left corner never lies left of or above the desktop's
// own.
class PlacementTest : public QObject {
  Q_OBJECT

 private slots:
  void placement_data();
  void placement();
};

void PlacementTest::placement_data() {
  QTest::addColumn<QRect>("desktop");
  QTest::addColumn<QSize>("outer");
  QTest::addColumn<QPoint>("top_left");
  QTest::newRow("even") << QRect(0, 0, 1024, 768) << QSize(350, 350) << QPoint(337, 209);
  // Halves round toward zero: 1025/2 = 512, 351/2 = 175.
  QTest::newRow("odd") << QRect(0, 0, 1025, 769) << QSize(351, 351) << QPoint(337, 209);
  // The desktop's left edge is added in: -1280 + 2560/2 - 350/2 = -175.
  QTest::newRow("monitor left of primary") << QRect(-1280, 0, 2560, 1024) << QSize(350, 360)
                                           << QPoint(-175, 332);
  QTest::newRow("larger than the desktop") << QRect(0, 0, 300, 200) << QSize(350, 330) << QPoint(0, 0);
  // Centring alone would give 75 and -15; each is raised to the desktop's corner, 100 and 50, not
  // to 0.
  QTest::newRow("offset desktop") << QRect(100, 50, 300, 200) << QSize(350, 330) << QPoint(100, 50);
}

void PlacementTest::placement() {
  QFETCH(QRect, desktop);
  QFETCH(QSize, outer);
  QFETCH(QPoint, top_left);
  QCOMPARE(ui::CentredPlacement(desktop, outer), top_left);
}

QTEST_MAIN(PlacementTest)
#include "placement_test.moc"
