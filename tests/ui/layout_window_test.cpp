// The layout-file window as a user drives it: a folder typed and Enter, a
// filter and a kind picked, a role changed in its cell, a write confirmed and
// undone, a folder dropped; controls found by name.
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QUrl>
#include <memory>

#include "scratch_folder.h"
#include "ui/Unit3.h"
#include "ui/layout_window.h"

namespace {

namespace fs = std::filesystem;

QString Native(const fs::path& path) { return QString::fromStdU16String(path.u16string()); }

// A window whose confirmation records the text and answers as told.
struct Window {
  explicit Window(bool confirm = true)
      : window(std::make_unique<ui::LayoutWindow>(nullptr, [this, confirm](QWidget*, const QString& text) {
          confirmations << text;
          return confirm;
        })) {
    window->SetResolutions("1024", "768", "1280", "768");
    window->findChild<QComboBox*>("Kind")->setCurrentIndex(0);  // X Y: all four attributes in view
    window->show();
  }

  template <class T = QWidget>
  T* Control(const QString& name) const {
    T* control = window->findChild<T*>(name);
    if (!control) qFatal("no control %s", qPrintable(name));
    return control;
  }
  QTableView* Table() const { return Control<QTableView>("Rows"); }
  int Rows() const { return Table()->model()->rowCount(); }
  QString Cell(int row, int column) const { return Table()->model()->index(row, column).data().toString(); }
  // The row of an element's attribute, or -1.
  int RowOf(const QString& element, const QString& attribute) const {
    for (int row = 0; row < Rows(); ++row)
      if (Cell(row, 2) == element && Cell(row, 3) == attribute) return row;
    return -1;
  }
  void TypeSource(const fs::path& path) const {
    QLineEdit* source = Control<QLineEdit>("SourcePath");
    source->clear();
    QTest::keyClicks(source, Native(path));
    QTest::keyClick(source, Qt::Key_Return);
  }
  QString Status() const { return Control<QLabel>("Status")->text(); }

  QStringList confirmations;
  std::unique_ptr<ui::LayoutWindow> window;
};

constexpr int kRole = 4, kNew = 6;

}  // namespace

class LayoutWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    // The window's remembered size and columns go to a folder of the test's own.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings_folder_.path());
  }
  // Each test starts as on the first start: nothing kept from the one before.
  void init() {
    QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("coordcalc"), QStringLiteral("layout-window"))
        .clear();
  }

  void opensFromTheFileMenuWithTheResolutionsOfItsLastRun() {
    TForm3 form;
    const QList<QAction*> items = form.File1->actions();
    QCOMPARE(items.size(), 2);
    QCOMPARE(items[0]->text(), QStringLiteral("&Пересчитать файлы разметки…"));
    QCOMPARE(items[1], form.Exit1);
    form.Adapt1->trigger();
    auto* window = form.findChild<ui::LayoutWindow*>();
    QVERIFY(window && window->isVisible());
    QCOMPARE(window->windowTitle(), QStringLiteral("Пересчёт файлов разметки"));
    // The program's icon, not the toolkit's default.
    QCOMPARE(window->windowIcon().pixmap(32).toImage(), form.windowIcon().pixmap(32).toImage());
    const QStringList sizes = {window->findChild<QLineEdit*>("FromWidth")->text(),
                               window->findChild<QLineEdit*>("FromHeight")->text(),
                               window->findChild<QLineEdit*>("ToWidth")->text(),
                               window->findChild<QLineEdit*>("ToHeight")->text()};
    // The first start: the game's canvas to a common wide screen, the kind its canvas needs.
    QCOMPARE(sizes, QStringList({"1024", "768", "1920", "1080"}));
    QCOMPARE(window->findChild<QComboBox*>("Kind")->currentText(), QStringLiteral("X(y)"));
    // Opened again: the same window, with what the user typed there.
    window->findChild<QLineEdit*>("ToHeight")->setText("900");
    form.Adapt1->trigger();
    QCOMPARE(form.findChildren<ui::LayoutWindow*>().size(), 1);
    QCOMPARE(window->findChild<QLineEdit*>("ToHeight")->text(), QStringLiteral("900"));
  }

  void keepsItsResolutionsKindAndFolderForTheNextRun() {
    ScratchFolder scratch;
    {
      ui::LayoutWindow first;
      first.show();
      first.SetResolutions("1024", "768", "2560", "1080");
      first.findChild<QComboBox*>("Kind")->setCurrentIndex(0);  // X Y
      first.LoadSource(Native(scratch.ui()));
      first.close();
    }
    ui::LayoutWindow second;
    QCOMPARE(second.findChild<QLineEdit*>("ToWidth")->text(), QStringLiteral("2560"));
    QCOMPARE(second.findChild<QComboBox*>("Kind")->currentText(), QStringLiteral("X Y"));
    // The last folder is loaded again.
    QCOMPARE(second.findChild<QLineEdit*>("SourcePath")->text(), Native(scratch.ui()));
    QVERIFY(second.preview().counts().files > 0);
  }

  void loadsAFolderTypedWithEnter() {
    ScratchFolder scratch;
    Window w;
    w.TypeSource(scratch.ui());
    QCOMPARE(w.Rows(), 14);
    QCOMPARE(w.Status(), QStringLiteral("4 файла, 12 изменений, 3 предупреждения, 1 ошибка"));
    const int panel_x = w.RowOf("w/main/panel", "x");
    QCOMPARE(w.Cell(panel_x, kNew), QStringLiteral("760"));
    w.Table()->setCurrentIndex(w.Table()->model()->index(panel_x, 0));
    const QString excerpt = w.Control<QTextEdit>("Excerpt")->toPlainText();
    QVERIFY2(excerpt.contains("<panel x=\"694\"") && excerpt.contains("<panel x=\"760\""), qPrintable(excerpt));
  }

  void inputsRecomputeThePreviewAtOnce() {
    ScratchFolder scratch;
    Window w;
    w.TypeSource(scratch.ui());
    w.Control<QComboBox>("Kind")->setCurrentIndex(2);  // Y(x)
    QCOMPARE(w.Cell(w.RowOf("w/main/panel", "y"), kNew), QStringLiteral("29"));
    QCOMPARE(w.RowOf("w/main/panel", "x"), -1);
    QLineEdit* to_width = w.Control<QLineEdit>("ToWidth");
    to_width->selectAll();
    // Nothing left to change along the width but a y of 0.5 from the top:
    // Y(x) multiplies the shown, whole-pixel Y length (1) by the width factor.
    QTest::keyClicks(to_width, "1024");
    QCOMPARE(w.Status(), QStringLiteral("4 файла, 1 изменение, 0 предупреждений, 1 ошибка"));
    to_width->clear();
    QTest::keyClicks(to_width, "x");
    QCOMPARE(w.Status(), QStringLiteral("Новое разрешение: нужны ширина и высота, отличные от нуля"));
  }

  void filtersWarningsAndErrors() {
    ScratchFolder scratch;
    Window w;
    w.TypeSource(scratch.ui());
    QComboBox* filter = w.Control<QComboBox>("Filter");
    filter->setCurrentIndex(1);
    QCOMPARE(w.Rows(), 3);
    filter->setCurrentIndex(2);
    QCOMPARE(w.Rows(), 1);
    QCOMPARE(w.Cell(0, 0), QStringLiteral("broken.xml"));
    filter->setCurrentIndex(0);
    QCOMPARE(w.Rows(), 14);
  }

  void changesARoleInItsCell() {
    ScratchFolder scratch;
    Window w;
    w.TypeSource(scratch.ui());
    QTableView* table = w.Table();
    const QModelIndex cell = table->model()->index(w.RowOf("w/main/button", "x"), kRole);
    table->setCurrentIndex(cell);
    QTest::keyClick(table, Qt::Key_F2);
    auto* editor = table->findChild<QComboBox*>("RoleEditor");
    QVERIFY(editor);
    QTest::keyClick(editor, Qt::Key_Down);  // from the right → scaled: 980 / 1.25 = 784
    const int button_x = w.RowOf("w/main/button", "x");
    QCOMPARE(w.Cell(button_x, kRole), QStringLiteral("масштаб (задано вами) *"));
    QCOMPARE(w.Cell(button_x, kNew), QStringLiteral("784"));
    // The button's y and height are now the user's too, and shown.
    QVERIFY(w.RowOf("w/main/button", "y") >= 0);
    QCOMPARE(table->currentIndex().row(), button_x);
    QCOMPARE(w.Status(), QStringLiteral("4 файла, 12 изменений, 2 предупреждения, 1 ошибка"));
  }

  void filtersFilesByName() {
    ScratchFolder scratch;
    Window w;
    w.TypeSource(scratch.ui());
    QTest::keyClicks(w.Control<QLineEdit>("NameFilter"), "list");
    QCOMPARE(w.Rows(), 3);
    w.Control<QLineEdit>("NameFilter")->clear();
    QCOMPARE(w.Rows(), 14);
  }

  void learnsFromAStockFolderTypedWithEnter() {
    ScratchFolder scratch;
    const fs::path stock = scratch.root() / "stock";
    fs::create_directories(stock);
    const std::string main = scratch.Read(scratch.ui() / "main.xml");
    layout::WriteAtomically(stock / "main.xml", main);
    std::string made = main;
    made.replace(made.find("x=\"694\""), 7, "x=\"700\"");  // the makers placed the panel by hand
    layout::WriteAtomically(stock / "main_16.xml", made);
    Window w;
    w.TypeSource(scratch.ui());
    QLineEdit* field = w.Control<QLineEdit>("StockFolder");
    QTest::keyClicks(field, Native(stock));
    QTest::keyClick(field, Qt::Key_Return);
    const int panel_x = w.RowOf("w/main/panel", "x");
    QCOMPARE(w.Cell(panel_x, kNew), QStringLiteral("700"));
    QCOMPARE(w.Cell(panel_x, kRole), QStringLiteral("от правого края (значение разработчиков)"));
  }

  void savesAndLoadsTheAnchorsOfTheUser() {
    ScratchFolder scratch;
    const QString roles = Native(scratch.root() / "roles.txt");
    {
      Window w;
      w.TypeSource(scratch.ui());
      w.window->findChild<QTableView*>("Rows")->setCurrentIndex(
          w.Table()->model()->index(w.RowOf("w/main/button", "x"), kRole));
      QTest::keyClick(w.Table(), Qt::Key_F2);
      QTest::keyClick(w.Table()->findChild<QComboBox*>("RoleEditor"), Qt::Key_Down);  // scaled
      w.window->SaveRoles(roles);
    }
    Window again;
    again.TypeSource(scratch.ui());
    again.window->LoadRoles(roles);
    QCOMPARE(again.Cell(again.RowOf("w/main/button", "x"), kNew), QStringLiteral("784"));
  }

  void undoesTheLastWriteAfterARestart() {
    ScratchFolder scratch;
    {
      Window w;
      w.TypeSource(scratch.ui());
      QTest::mouseClick(w.Control<QPushButton>("Write"), Qt::LeftButton);
      QVERIFY(fs::exists(scratch.ui() / "main_16.xml"));
    }
    Window again;
    again.TypeSource(scratch.ui());
    QPushButton* undo = again.Control<QPushButton>("UndoWrite");
    QVERIFY(undo->isEnabled());
    QTest::mouseClick(undo, Qt::LeftButton);
    QVERIFY(!fs::exists(scratch.ui() / "main_16.xml"));
    QVERIFY(!fs::exists(scratch.ui() / "sub" / "list_16.xml"));
    QVERIFY(!undo->isEnabled());
  }

  void writesBesideAfterConfirmingAndUndoes() {
    ScratchFolder scratch;
    Window w;
    w.TypeSource(scratch.ui());
    QPushButton* undo = w.Control<QPushButton>("UndoWrite");
    QVERIFY(!undo->isEnabled());
    QTest::mouseClick(w.Control<QPushButton>("Write"), Qt::LeftButton);
    QCOMPARE(w.confirmations.size(), 1);
    QVERIFY(w.confirmations[0].startsWith("Будут созданы (2):"));
    QVERIFY(fs::exists(scratch.ui() / "main_16.xml"));
    QVERIFY(fs::exists(scratch.ui() / "sub" / "list_16.xml"));
    QCOMPARE(w.Control<QProgressBar>("WriteProgress")->value(), 2);
    QCOMPARE(w.Control<QLabel>("Summary")->text(),
             QStringLiteral("Записано: 2 файла (новых: 2, заменено с копией: 0)"));
    QVERIFY(undo->isEnabled());
    QTest::mouseClick(undo, Qt::LeftButton);
    QVERIFY(!fs::exists(scratch.ui() / "main_16.xml"));
    QVERIFY(!fs::exists(scratch.ui() / "sub" / "list_16.xml"));
    QVERIFY(!undo->isEnabled());
    QCOMPARE(w.Control<QLabel>("Summary")->text(),
             QStringLiteral("Запись отменена: удалено 2 файла, восстановлено 0 файлов"));
  }

  void writesIntoAFolderChosenInTheField() {
    ScratchFolder scratch;
    Window w;
    w.TypeSource(scratch.ui());
    w.Control<QComboBox>("Target")->setCurrentIndex(1);
    QLineEdit* folder = w.Control<QLineEdit>("TargetFolder");
    QVERIFY(folder->isEnabled());
    QTest::keyClicks(folder, Native(scratch.root() / "out"));
    QTest::mouseClick(w.Control<QPushButton>("Write"), Qt::LeftButton);
    QVERIFY(fs::exists(scratch.root() / "out" / "sub" / "list_16.xml"));  // the file the game loads on the wide screen
    QTest::mouseClick(w.Control<QPushButton>("UndoWrite"), Qt::LeftButton);
    QVERIFY(!fs::exists(scratch.root() / "out"));
  }

  void aDeclinedConfirmationWritesNothing() {
    ScratchFolder scratch;
    Window w(false);
    w.TypeSource(scratch.ui());
    w.Control<QComboBox>("Target")->setCurrentIndex(2);  // in place
    QTest::mouseClick(w.Control<QPushButton>("Write"), Qt::LeftButton);
    QCOMPARE(w.confirmations.size(), 1);
    QVERIFY(w.confirmations[0].contains("main.bak"));
    QVERIFY(!fs::exists(scratch.ui() / "main.bak"));
    QVERIFY(!w.Control<QPushButton>("UndoWrite")->isEnabled());
  }

  void loadsAFolderDroppedOnTheWindow() {
    ScratchFolder scratch;
    Window w;
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(Native(scratch.ui() / "sub"))});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w.window.get(), &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w.window.get(), &drop);
    QCOMPARE(w.Control<QLineEdit>("SourcePath")->text(), Native(scratch.ui() / "sub"));
    QCOMPARE(w.Status(), QStringLiteral("1 файл, 3 изменения, 1 предупреждение, 0 ошибок"));
  }

  void remembersItsSizeAndColumns() {
    {
      Window w;
      w.window->resize(1234, 567);
      w.Table()->setColumnWidth(2, 123);
      w.window->close();
    }
    Window w;
    QCOMPARE(w.window->size(), QSize(1234, 567));
    QCOMPARE(w.Table()->columnWidth(2), 123);
  }

  void everyControlHasANameAndIsReachedByTab() {
    Window w;
    const QStringList controls = {"SourcePath", "BrowseSource", "FromWidth", "FromHeight",  "ToWidth",
                                  "ToHeight",   "Kind",         "ExactFactors", "Filter", "Rows",
                                  "Excerpt",    "Target",       "TargetFolder", "BrowseTarget", "Write",
                                  "UndoWrite"};
    QStringList reached;
    QWidget* start = w.Control("SourcePath");
    for (QWidget* widget = start->nextInFocusChain(); widget != start; widget = widget->nextInFocusChain())
      if (widget->focusPolicy() & Qt::TabFocus) reached << widget->objectName();
    for (const QString& name : controls) {
      QVERIFY2(!w.Control(name)->accessibleName().isEmpty(), qPrintable(name));
      QVERIFY2(name == "SourcePath" || reached.contains(name), qPrintable(name));
    }
    // Each caption with an access key leads to its control.
    for (QLabel* label : w.window->findChildren<QLabel*>())
      if (label->text().contains('&')) QVERIFY2(label->buddy(), qPrintable(label->text()));
  }

 private:
  QTemporaryDir settings_folder_;
};

QTEST_MAIN(LayoutWindowTest)
#include "layout_window_test.moc"
