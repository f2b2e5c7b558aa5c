// The toolkit's floor for the start-up measurements: a Qt Widgets window with a
// menu bar and the calculator's kinds and numbers of controls at the same places
// in a fixed 348 × 312 client area, and nothing else (no font of its own, no
// lists, no calculation, no handlers).

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QRect>

namespace {

// Each QRect is x, y, width, height, not two corners: {16, 9, 70, 13} covers x from 16 to 85 and y
// from 9 to 21.
constexpr QRect kLabels[] = {
    {16, 9, 70, 13},    {98, 11, 51, 13},   {149, 10, 51, 13},  {207, 9, 49, 13},
    {264, 9, 48, 13},   {10, 31, 76, 18},   {14, 57, 72, 13},   {44, 82, 272, 13},
    {44, 97, 272, 13},  {37, 111, 278, 13}, {37, 125, 278, 13}, {27, 165, 99, 13},
    {21, 207, 102, 13}, {140, 207, 49, 13}, {218, 207, 31, 13}, {275, 207, 54, 13},
    {83, 234, 40, 13},  {273, 234, 57, 18}, {86, 261, 37, 13},  {273, 261, 57, 18},
    {16, 287, 107, 13}, {137, 288, 50, 13}, {207, 288, 56, 13}};
constexpr QRect kLineEdits[] = {{98, 28, 51, 21},  {149, 28, 51, 21}, {207, 28, 51, 21},
                                {264, 28, 51, 21}, {98, 55, 51, 21},  {149, 55, 51, 21},
                                {207, 55, 51, 21}, {264, 55, 51, 21}};
constexpr QRect kComboBoxes[] = {{139, 162, 60, 21}, {136, 231, 60, 21}, {207, 231, 60, 21},
                                 {136, 258, 60, 21}, {207, 258, 60, 21}};
// The first line is 350 wide in an area of 348, so its last two pixels are clipped by the parent.
constexpr QRect kDividers[] = {{0, 0, 350, 1}, {11, 150, 326, 1}, {11, 198, 326, 1}};
constexpr QRect kButton = {214, 162, 108, 21};

// Returns a widget with no parent yet, which the caller has to give an owner. The controls are
// children of the area and are deleted with it.
QWidget* BuildClientArea() {
  auto* area = new QWidget;
  area->setFixedSize(348, 312);
  // Incremented before use, so the captions run from Label1 to Label23 in the order of kLabels.
  int n = 0;
  for (const QRect& r : kLabels) (new QLabel(QStringLiteral("Label%1").arg(++n), area))->setGeometry(r);
  for (const QRect& r : kLineEdits) {
    auto* edit = new QLineEdit(QStringLiteral("0"), area);
    edit->setReadOnly(true);
    edit->setGeometry(r);
  }
  for (const QRect& r : kComboBoxes) {
    auto* combo = new QComboBox(area);
    // An editable combo box holds a line edit of its own, so these five cost more to create than
    // plain drop-down lists would.
    combo->setEditable(true);
    combo->setGeometry(r);
  }
  for (const QRect& r : kDividers) {
    auto* line = new QFrame(area);
    line->setFrameShape(QFrame::HLine);
    line->setGeometry(r);
  }
  (new QPushButton(QStringLiteral("Button1"), area))->setGeometry(kButton);
  return area;
}

}  // namespace

int main(int argc, char* argv[]) {
  // Has to exist before the first widget is made. As the earlier local it is also destroyed after
  // the window.
  QApplication app(argc, argv);
  QMainWindow window;
  window.setWindowTitle(QStringLiteral("bare_window"));
  QMenu* file = window.menuBar()->addMenu(QStringLiteral("&File"));
  file->addAction(QStringLiteral("E&xit"));
  window.menuBar()->addMenu(QStringLiteral("&Window"))->addAction(QStringLiteral("On top"));
  QMenu* help = window.menuBar()->addMenu(QStringLiteral("&Help"));
  help->addAction(QStringLiteral("About"));
  help->addAction(QStringLiteral("Support"));
  // The main window takes ownership of the area here, which is why nothing deletes it by hand.
  window.setCentralWidget(BuildClientArea());
  // Holds the window at its size hint, the fixed area plus the menu bar, so the client area keeps
  // its size and the user can't resize the window.
  window.layout()->setSizeConstraint(QLayout::SetFixedSize);
  window.show();
  // Runs until the last window is closed, which by default ends a Qt application.
  return app.exec();
}
