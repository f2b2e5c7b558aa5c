// The layout-file window as a user drives it: a folder typed and Enter, rows
// and tree nodes clicked, an anchor picked, filters, roles files, a write
// confirmed and undone, a load stopped, a folder dropped; controls found by
// the names the window's description gives them.
#include <QAbstractItemView>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTreeView>
#include <QUrl>
#include <atomic>
#include <memory>
#include <semaphore>

#include "layout/roles_file.h"
#include "layout/run.h"
#include "presenter/texts.h"
#include "presenter/window_description.h"
#include "scratch_folder.h"
#include "ui/Unit3.h"
#include "ui/layout_window.h"
#include "ui/window_font.h"

namespace {

namespace fs = std::filesystem;
using presenter::Column;

QString Native(const fs::path& path) { return QString::fromStdU16String(path.u16string()); }
QString Text(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }
QString Anchor(layout::Role role) { return Text(presenter::RoleText(role)); }

// A window whose confirmation records the text and answers as told, and
// whose file dialogs answer with the path the test gives.
struct Window {
  explicit Window(bool confirm = true, std::unique_ptr<ui::LayoutWindow> made = {}) : window(std::move(made)) {
    if (!window)
      window = std::make_unique<ui::LayoutWindow>(
          nullptr,
          [this, confirm](QWidget*, const QString& text) {
            confirmations << text;
            return confirm;
          },
          [this](QWidget*, presenter::Question, const fs::path&) { return answer; });
    Type("ToWidth", "1280");
    Type("ToHeight", "768");
    Pick("Kind", 0);  // X Y: all four attributes in view
    window->show();
  }

  template <class T = QWidget>
  T* Control(const QString& name) const {
    T* control = window->findChild<T*>(name);
    if (!control) qFatal("no control %s", qPrintable(name));
    return control;
  }
  void Type(const QString& field, const QString& text) const {
    Control<QLineEdit>(field)->selectAll();
    QTest::keyClicks(Control<QLineEdit>(field), text);
  }
  // What a pick in the drop-down list does, the item shown or another.
  void Pick(const QString& choice, int index) const {
    auto* box = Control<QComboBox>(choice);
    box->setCurrentIndex(index);
    emit box->activated(index);
  }
  void Click(const QString& button) const { QTest::mouseClick(Control<QPushButton>(button), Qt::LeftButton); }
  void Load(const fs::path& path) const {
    Control<QLineEdit>("SourcePath")->clear();
    QTest::keyClicks(Control<QLineEdit>("SourcePath"), Native(path));
    QTest::keyClick(Control<QLineEdit>("SourcePath"), Qt::Key_Return);
    window->session().Finish();
  }

  QTableView* Table() const { return Control<QTableView>("Rows"); }
  int Rows() const { return Table()->model()->rowCount(); }
  QString Cell(int row, Column column) const {
    return Table()->model()->index(row, static_cast<int>(column)).data().toString();
  }
  // The row of an element's attribute, or -1.
  int RowOf(const QString& element, const QString& attribute) const {
    for (int row = 0; row < Rows(); ++row)
      if (Cell(row, Column::Element) == element && Cell(row, Column::Attribute) == attribute) return row;
    return -1;
  }
  void ClickRow(int row, Qt::KeyboardModifiers keys = {}) const {
    const QModelIndex cell = Table()->model()->index(row, 0);
    Table()->scrollTo(cell);
    QTest::mouseClick(Table()->viewport(), Qt::LeftButton, keys, Table()->visualRect(cell).center());
  }

  QTreeView* Tree() const { return Control<QTreeView>("Elements"); }
  // The node whose label starts with the element's name and a dash, or the root's, the file's name.
  QModelIndex Node(const QString& name, const QModelIndex& under = {}) const {
    for (int row = 0; row < Tree()->model()->rowCount(under); ++row) {
      const QModelIndex node = Tree()->model()->index(row, 0, under);
      const QString label = node.data().toString();
      if (label == name || label.startsWith(name + QStringLiteral(" — "))) return node;
      if (const QModelIndex found = Node(name, node); found.isValid()) return found;
    }
    return {};
  }
  void ClickNode(const QModelIndex& node, Qt::KeyboardModifiers keys = {}) const {
    Tree()->scrollTo(node);
    QTest::mouseClick(Tree()->viewport(), Qt::LeftButton, keys, Tree()->visualRect(node).center());
  }

  QString Status() const { return Control<QLabel>("Status")->text(); }
  QString Summary() const { return Control<QLabel>("Summary")->text(); }

  QStringList confirmations;
  std::optional<fs::path> answer;
  std::unique_ptr<ui::LayoutWindow> window;
};

// A window that holds the loading worker at its first word (after the first
// file) until the test lets it go on: a click on «Остановить» then lands while
// the load is under way, however fast the machine.
class HeldWindow : public ui::LayoutWindow {
 public:
  HeldWindow() : LayoutWindow(nullptr, [](QWidget*, const QString&) { return false; }) {}
  void Hold() { armed_ = true; }
  std::binary_semaphore held{0}, go_on{0};

 private:
  // The session's posts are run by Finish.
  void Wake() override {
    if (!armed_.exchange(false)) return;
    held.release();
    go_on.acquire();
  }
  std::atomic<bool> armed_ = false;
};

// A folder of our own: one file with a windows-1251 comment beside a value.
fs::path CommentedFolder(const ScratchFolder& scratch) {
  const fs::path folder = scratch.root() / "cp1251";
  fs::create_directories(folder);
  layout::WriteAtomically(folder / "menu.xml",
                          "<w>\r\n"
                          "\t<main x=\"0\" y=\"0\" width=\"1024\" height=\"768\">\r\n"
                          "\t\t<!-- \xcf\xe0\xed\xe5\xeb\xfc \xf1\xef\xf0\xe0\xe2\xe0 -->\r\n"  // «Панель справа»
                          "\t\t<panel x=\"980\" y=\"10\" width=\"40\" height=\"20\"/>\r\n"
                          "\t</main>\r\n"
                          "</w>\r\n");
  return folder;
}

}  // namespace

class LayoutWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    // The window's kept settings, size and columns go to a folder of the test's own.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings_folder_.path());
    QApplication::setFont(ui::WindowFont());  // as the program shows it: sizes follow the texts
  }
  // Each test starts as on the first start: nothing kept from the one before.
  void init() {
    QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("coordcalc"), QStringLiteral("layout-window"))
        .clear();
  }

  void opensFromTheFileMenuWithTheResolutionsOfTheFirstStart() {
    TForm3 form;
    const QList<QAction*> items = form.File1->actions();
    QCOMPARE(items.size(), 2);
    QCOMPARE(items[1], form.Exit1);
    form.Adapt1->trigger();
    auto* window = form.findChild<ui::LayoutWindow*>();
    QVERIFY(window && window->isVisible());
    QCOMPARE(window->windowTitle(), QStringLiteral("Пересчёт файлов разметки"));
    // The program's icon, not the toolkit's default.
    QCOMPARE(window->windowIcon().pixmap(32).toImage(), form.windowIcon().pixmap(32).toImage());
    QStringList sizes;
    for (const char* name : {"FromWidth", "FromHeight", "ToWidth", "ToHeight"})
      sizes << window->findChild<QLineEdit*>(name)->text();
    // The game's canvas to a common wide screen, the kind its canvas needs.
    QCOMPARE(sizes, QStringList({"1024", "768", "1920", "1080"}));
    QCOMPARE(window->findChild<QComboBox*>("Kind")->currentText(), QStringLiteral("X(y)"));
    // Opened again: the same window, with what the user typed there.
    window->findChild<QLineEdit*>("ToHeight")->setText("900");
    form.Adapt1->trigger();
    QCOMPARE(form.findChildren<ui::LayoutWindow*>().size(), 1);
    QCOMPARE(window->findChild<QLineEdit*>("ToHeight")->text(), QStringLiteral("900"));
  }

  void keepsItsSettingsForTheNextRun() {
    ScratchFolder scratch;
    int rows = 0;
    {
      Window first;
      first.Type("ToWidth", "2560");
      first.Type("ToHeight", "1080");
      QTest::mouseClick(first.Control<QCheckBox>("ExactFactors"), Qt::LeftButton);
      first.Load(scratch.ui());
      rows = first.Rows();
      first.window->close();
    }
    ui::LayoutWindow second;
    second.session().Finish();
    QCOMPARE(second.findChild<QLineEdit*>("ToWidth")->text(), QStringLiteral("2560"));
    QCOMPARE(second.findChild<QLineEdit*>("ToHeight")->text(), QStringLiteral("1080"));
    QCOMPARE(second.findChild<QComboBox*>("Kind")->currentText(), QStringLiteral("X Y"));
    QVERIFY(second.findChild<QCheckBox*>("ExactFactors")->isChecked());
    // The last folder is loaded again.
    QCOMPARE(second.findChild<QLineEdit*>("SourcePath")->text(), Native(scratch.ui()));
    QCOMPARE(second.findChild<QTableView*>("Rows")->model()->rowCount(), rows);
  }

  void loadsAFolderTypedWithEnter() {
    ScratchFolder scratch;
    Window w;
    w.Type("SourcePath", Native(scratch.ui()));
    QTest::keyClick(w.Control<QLineEdit>("SourcePath"), Qt::Key_Return);
    // The files load off the window's thread, which takes the rows when woken.
    QTRY_COMPARE_WITH_TIMEOUT(w.Rows(), 14, 60000);
    QCOMPARE(w.Status(), QStringLiteral("4 файла, 12 изменений, 3 предупреждения, 1 ошибка"));
    const int panel_x = w.RowOf("w/main/panel", "x");
    QCOMPARE(w.Cell(panel_x, Column::New), QStringLiteral("760"));
    w.ClickRow(panel_x);
    const QString excerpt = w.Control<QTextEdit>("Excerpt")->toPlainText();
    QVERIFY2(excerpt.contains("<panel x=\"694\"") && excerpt.contains("<panel x=\"760\""), qPrintable(excerpt));
  }

  void inputsRecomputeThePreviewAtOnce() {
    ScratchFolder scratch;
    Window w;
    w.Load(scratch.ui());
    w.Pick("Kind", 2);  // Y(x)
    QCOMPARE(w.Cell(w.RowOf("w/main/panel", "y"), Column::New), QStringLiteral("29"));
    QCOMPARE(w.RowOf("w/main/panel", "x"), -1);
    // Nothing left to change along the width but a y of 0.5 from the top:
    // Y(x) multiplies the shown, whole-pixel Y length (1) by the width factor.
    w.Type("ToWidth", "1024");
    QCOMPARE(w.Status(), QStringLiteral("4 файла, 1 изменение, 0 предупреждений, 1 ошибка"));
    w.Type("ToWidth", "x");
    QCOMPARE(w.Status(), Text(presenter::kNewNotWhole));
  }

  void learnsFromAStockFolder_data() {
    QTest::addColumn<bool>("browsed");
    QTest::newRow("typed and Enter") << false;
    QTest::newRow("«Указать…»") << true;
  }
  void learnsFromAStockFolder() {
    QFETCH(bool, browsed);
    ScratchFolder scratch;
    const fs::path stock = scratch.root() / "stock";
    fs::create_directories(stock);
    const std::string main = scratch.Read(scratch.ui() / "main.xml");
    layout::WriteAtomically(stock / "main.xml", main);
    std::string made = main;
    made.replace(made.find("x=\"694\""), 7, "x=\"700\"");  // the makers placed the panel by hand
    layout::WriteAtomically(stock / "main_16.xml", made);
    Window w;
    w.Load(scratch.ui());
    if (browsed) {
      w.answer = stock;
      w.Click("BrowseStock");
      QCOMPARE(w.Control<QLineEdit>("StockFolder")->text(), Native(stock));
    } else {
      w.Type("StockFolder", Native(stock));
      QTest::keyClick(w.Control<QLineEdit>("StockFolder"), Qt::Key_Return);
    }
    const int panel_x = w.RowOf("w/main/panel", "x");
    QCOMPARE(w.Cell(panel_x, Column::New), QStringLiteral("700"));
    QCOMPARE(w.Cell(panel_x, Column::Anchor), QStringLiteral("от правого края (значение разработчиков)"));
  }

  void theTreeShowsTheFilesElementsAndANodePicksItsRows() {
    ScratchFolder scratch;
    Window w;
    w.Load(scratch.ui());
    w.ClickRow(w.RowOf("w/main/button", "x"));
    // The tree follows the file of the picked row: main.xml, its elements by path.
    QVERIFY(w.Node("main.xml").isValid());
    for (const char* element : {"main", "panel", "caption", "panelx", "button", "label"})
      QVERIFY2(w.Node(element).isValid(), element);
    QVERIFY(!w.Node("list").isValid());
    QVERIFY(!(w.Node("panel").flags() & Qt::ItemIsEditable));  // labels the window writes, not the user
    w.ClickNode(w.Node("panel"));
    // The changes under the node, no more: the panel's x and width, its caption's.
    QStringList shown;
    for (int row = 0; row < w.Rows(); ++row)
      shown << w.Cell(row, Column::Element) + " " + w.Cell(row, Column::Attribute);
    QCOMPARE(shown, QStringList({"w/main/panel x", "w/main/panel width", "w/main/panel/caption width",
                                 "w/main/panel/caption x"}));
    w.ClickNode(w.Node("button"), Qt::ControlModifier);
    QCOMPARE(w.Rows(), 6);
    w.ClickNode(w.Node("main.xml"));
    QCOMPARE(w.Rows(), 14);
  }

  void severalRowsPickedTakeOneAnchor() {
    ScratchFolder scratch;
    Window w;
    w.Load(scratch.ui());
    w.ClickRow(w.RowOf("w/main/button", "x"));
    w.ClickRow(w.RowOf("w/main/panel", "x"), Qt::ControlModifier);
    // The anchor shown is the current row's, from the right; the pick makes both
    // scaled by 1024 / 1280: 980 × 0.8 = 784, 694 × 0.8 = 555.2; each the user's (" *").
    QCOMPARE(w.Control<QComboBox>("Anchor")->currentText(), Anchor(layout::Role::Right));
    w.Pick("Anchor", static_cast<int>(layout::Role::Scaled));
    const int button_x = w.RowOf("w/main/button", "x"), panel_x = w.RowOf("w/main/panel", "x");
    QCOMPARE(w.Cell(button_x, Column::New), QStringLiteral("784"));
    QCOMPARE(w.Cell(panel_x, Column::New), QStringLiteral("555"));
    for (const int row : {button_x, panel_x}) {
      QVERIFY(w.Table()->selectionModel()->isRowSelected(row));  // still picked in the new rows
      QVERIFY2(w.Cell(row, Column::Anchor).startsWith(Anchor(layout::Role::Scaled)),
               qPrintable(w.Cell(row, Column::Anchor)));
      QVERIFY(w.Cell(row, Column::Anchor).endsWith(" *"));
    }
    // A row not picked keeps the rules' anchor.
    QVERIFY(!w.Cell(w.RowOf("w/main/panelx", "x"), Column::Anchor).endsWith(" *"));
  }

  void anAnchorOnANodeGoesToItsSubtree() {
    ScratchFolder scratch;
    Window w;
    w.Load(scratch.ui());
    w.ClickRow(w.RowOf("w/main/panel", "x"));
    w.ClickNode(w.Node("caption"));  // opened by the user
    w.ClickNode(w.Node("panel"));
    w.Pick("Anchor", static_cast<int>(layout::Role::Kept));
    QVERIFY(w.Tree()->isExpanded(w.Node("panel")));  // the tree is relabelled, not made again
    QVERIFY(w.Tree()->selectionModel()->isSelected(w.Node("panel")));
    QCOMPARE(w.Rows(), 8);
    for (int row = 0; row < w.Rows(); ++row) {
      QCOMPARE(w.Cell(row, Column::Anchor),
               Anchor(layout::Role::Kept) + " (" + Text(presenter::RuleText(layout::Rule::Given)) + ") *");
      QCOMPARE(w.Cell(row, Column::New), QString());
    }
    // Outside the subtree nothing changed, and the tree's labels say the new anchor.
    w.ClickNode(w.Node("main.xml"));
    // From the right edge, as the rules have it: 1024 − (1024 − 980) × 0.8 = 988.8.
    QCOMPARE(w.Cell(w.RowOf("w/main/button", "x"), Column::New), QStringLiteral("989"));
    QVERIFY2(w.Node("panel").data().toString().endsWith(Anchor(layout::Role::Kept)),
             qPrintable(w.Node("panel").data().toString()));
  }

  void rolesSavedAndLoadedGiveTheSameAnchors() {
    ScratchFolder scratch;
    const fs::path roles = scratch.root() / "roles.txt";
    {
      Window w;
      w.Load(scratch.ui());
      w.ClickRow(w.RowOf("w/main/button", "x"));
      w.Pick("Anchor", static_cast<int>(layout::Role::Scaled));
      w.answer = roles;
      w.Click("SaveRoles");
    }
    // The command line's format: the button of main.xml, scaled.
    const layout::ReadRoles read = layout::RolesFromText(scratch.Read(roles));
    QCOMPARE(read.bad_line, std::size_t{0});
    QCOMPARE(read.overrides.size(), std::size_t{1});
    QCOMPARE(read.overrides[0].path, std::string("w/main/button"));
    QVERIFY(read.overrides[0].role == layout::Role::Scaled);
    QVERIFY(fs::path(read.overrides[0].file).filename() == "main.xml");

    // The kept folder loads again with its anchor; «автоматически» takes it away.
    Window again;
    again.window->session().Finish();
    const int button = again.RowOf("w/main/button", "x");
    QCOMPARE(again.Cell(button, Column::New), QStringLiteral("784"));
    again.ClickRow(button);
    QCOMPARE(again.Control<QComboBox>("Anchor")->currentText(), Anchor(layout::Role::Scaled));
    again.Pick("Anchor", presenter::ChoiceIndex(presenter::Id::Anchor, presenter::InferredAnchor{}));
    QCOMPARE(again.Cell(again.RowOf("w/main/button", "x"), Column::New), QStringLiteral("989"));
    QCOMPARE(again.Control<QComboBox>("Anchor")->currentText(), Anchor(layout::Role::Right));
    again.answer = roles;
    again.Click("LoadRoles");
    QCOMPARE(again.Cell(again.RowOf("w/main/button", "x"), Column::New), QStringLiteral("784"));
    QVERIFY(again.Cell(again.RowOf("w/main/button", "x"), Column::Anchor).endsWith(" *"));
    QVERIFY(again.Summary().startsWith(Text(presenter::kRolesLoaded)));
  }

  void filtersByNameAndSeverity_data() {
    QTest::addColumn<int>("severity");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("files");
    // plain.xml has nothing to change; a row at most for the others.
    QTest::newRow("all") << 0 << "" << QStringList{"broken.xml", "main.xml", "sub/list.xml"};
    // The junk "23it", the button at the canvas's edge, the item left of it.
    QTest::newRow("warnings") << 1 << "" << QStringList{"main.xml", "sub/list.xml"};
    QTest::newRow("errors: the refused file") << 2 << "" << QStringList{"broken.xml"};
    QTest::newRow("name, any case") << 0 << "LIST" << QStringList{"sub/list.xml"};
    QTest::newRow("name and errors: none") << 2 << "list" << QStringList{};
  }
  void filtersByNameAndSeverity() {
    QFETCH(int, severity);
    QFETCH(QString, name);
    QFETCH(QStringList, files);
    ScratchFolder scratch;
    Window w;
    w.Load(scratch.ui());
    w.Pick("Filter", severity);
    QTest::keyClicks(w.Control<QLineEdit>("NameFilter"), name);
    QStringList shown;
    for (int row = 0; row < w.Rows(); ++row)
      if (!shown.contains(w.Cell(row, Column::File))) shown << w.Cell(row, Column::File);
    QCOMPARE(shown, files);
  }

  void saysWhyInRussian() {
    ScratchFolder scratch;
    Window w;
    w.Load(scratch.ui());
    // The refused file's row says which tag breaks it, and where.
    const int broken = w.RowOf("", "");
    QCOMPARE(w.Cell(broken, Column::File), QStringLiteral("broken.xml"));
    QCOMPARE(w.Cell(broken, Column::Note),
             QStringLiteral("Файл не принят: закрывающий тег </w> не закрывает <a> из строки 2"));
    w.Load(scratch.root() / "nowhere");
    QCOMPARE(w.Status(), "Нет такого файла или папки: " + Native(scratch.root() / "nowhere"));
    QCOMPARE(w.Rows(), 0);
  }

  void showsAWindows1251CommentInCyrillic() {
    ScratchFolder scratch;
    Window w;
    w.Load(CommentedFolder(scratch));
    w.ClickRow(w.RowOf("w/main/panel", "x"));
    const QString excerpt = w.Control<QTextEdit>("Excerpt")->toPlainText();
    QVERIFY2(excerpt.contains(QStringLiteral("<!-- Панель справа -->")), qPrintable(excerpt));
  }

  void writesBesideAfterConfirmingAndUndoes() {
    ScratchFolder scratch;
    Window w;
    w.Load(scratch.ui());
    QPushButton* undo = w.Control<QPushButton>("UndoWrite");
    QVERIFY(!undo->isEnabled());
    w.Click("Write");
    w.window->session().Finish();
    QCOMPARE(w.confirmations.size(), 1);
    QVERIFY(w.confirmations[0].startsWith("Будут созданы (2):"));
    QVERIFY(fs::exists(scratch.ui() / "main_16.xml"));
    QVERIFY(fs::exists(scratch.ui() / "sub" / "list_16.xml"));
    QCOMPARE(w.Control<QProgressBar>("Progress")->value(), w.Control<QProgressBar>("Progress")->maximum());
    QCOMPARE(w.Summary(), QStringLiteral("Записано: 2 файла (новых: 2, заменено с копией: 0)"));
    QVERIFY(undo->isEnabled());
    w.Click("UndoWrite");
    w.window->session().Finish();
    QVERIFY(!fs::exists(scratch.ui() / "main_16.xml"));
    QVERIFY(!fs::exists(scratch.ui() / "sub" / "list_16.xml"));
    QVERIFY(!undo->isEnabled());
    QCOMPARE(w.Summary(), QStringLiteral("Запись отменена: удалено 2 файла, восстановлено 0 файлов"));
  }

  void undoesTheLastWriteAfterARestart() {
    ScratchFolder scratch;
    {
      Window w;
      w.Load(scratch.ui());
      w.Click("Write");
      w.window->session().Finish();
      QVERIFY(fs::exists(scratch.ui() / "main_16.xml"));
    }
    Window again;
    again.Load(scratch.ui());
    QPushButton* undo = again.Control<QPushButton>("UndoWrite");
    QVERIFY(undo->isEnabled());
    again.Click("UndoWrite");
    again.window->session().Finish();
    QVERIFY(!fs::exists(scratch.ui() / "main_16.xml"));
    QVERIFY(!fs::exists(scratch.ui() / "sub" / "list_16.xml"));
    QVERIFY(!undo->isEnabled());
  }

  // Loaded again, a folder adapted in place shows its files refused, with
  // the way back, and «Записать» writes nothing; writes are undone one at a
  // time, the later first.
  void aFolderAdaptedInPlaceIsRefusedAndItsWritesUndoneOneAtATime() {
    ScratchFolder scratch;
    const std::string before = scratch.Read(scratch.ui() / "main.xml");
    {
      Window w;
      w.Load(scratch.ui());
      w.Click("Write");  // beside
      w.window->session().Finish();
      w.Pick("Target", 2);  // in place
      w.Click("Write");
      w.window->session().Finish();
      QCOMPARE(w.confirmations.size(), 2);
    }
    const std::string adapted = scratch.Read(scratch.ui() / "main.xml");
    Window again;
    again.Load(scratch.ui());
    const int main = again.RowOf("", "");
    QCOMPARE(again.Cell(main, Column::File), QStringLiteral("broken.xml"));
    QStringList refused;
    for (int row = 0; row < again.Rows(); ++row)
      if (again.Cell(row, Column::Note).contains(QStringLiteral("записан этой программой")))
        refused << again.Cell(row, Column::File);
    QCOMPARE(refused, (QStringList{"main.xml", "sub/list.xml"}));
    again.Pick("Target", 2);
    again.Click("Write");
    again.window->session().Finish();
    QCOMPARE(again.confirmations.size(), 0);
    QCOMPARE(scratch.Read(scratch.ui() / "main.xml"), adapted);

    QPushButton* undo = again.Control<QPushButton>("UndoWrite");
    again.Click("UndoWrite");
    again.window->session().Finish();
    QCOMPARE(scratch.Read(scratch.ui() / "main.xml"), before);
    QVERIFY(fs::exists(scratch.ui() / "main_16.xml"));
    QVERIFY(undo->isEnabled());
    again.Click("UndoWrite");
    again.window->session().Finish();
    QVERIFY(!fs::exists(scratch.ui() / "main_16.xml"));
    QVERIFY(!undo->isEnabled());
  }

  // A write killed half-way left its note and temporary files: loading the
  // folder removes them and says so.
  void whatAnInterruptedWriteLeftIsRemovedWhenItsFolderIsLoaded() {
    ScratchFolder scratch;
    const InterruptedWrite interrupted = LeaveAnInterruptedWrite(scratch.ui());
    Window w;
    w.Load(scratch.ui());
    for (const fs::path& path : interrupted.left) QVERIFY(!fs::exists(path));
    for (const fs::path& path : interrupted.kept) QVERIFY(fs::exists(path));
    QVERIFY(!fs::exists(scratch.ui() / layout::kWriteNoteName));
    QVERIFY2(w.Summary().startsWith(QStringLiteral("Прошлая запись была прервана")), qPrintable(w.Summary()));
  }

  void writesIntoAFolderChosenInTheField() {
    ScratchFolder scratch;
    Window w;
    w.Load(scratch.ui());
    QVERIFY(!w.Control<QLineEdit>("TargetFolder")->isEnabled());
    w.Pick("Target", 1);
    QVERIFY(w.Control<QLineEdit>("TargetFolder")->isEnabled());
    w.Type("TargetFolder", Native(scratch.root() / "out"));
    w.Click("Write");
    w.window->session().Finish();
    QVERIFY(fs::exists(scratch.root() / "out" / "sub" / "list_16.xml"));  // the file the game loads on the wide screen
    w.Click("UndoWrite");
    w.window->session().Finish();
    QVERIFY(!fs::exists(scratch.root() / "out"));
  }

  void aDeclinedConfirmationWritesNothing() {
    ScratchFolder scratch;
    Window w(false);
    w.Load(scratch.ui());
    w.Pick("Target", 2);  // in place
    w.Click("Write");
    w.window->session().Finish();
    QCOMPARE(w.confirmations.size(), 1);
    QVERIFY(w.confirmations[0].contains("main.bak"));
    QVERIFY(!fs::exists(scratch.ui() / "main.bak"));
    QVERIFY(!w.Control<QPushButton>("UndoWrite")->isEnabled());
  }

  void aLoadUnderWayCanBeStopped() {
    ScratchFolder scratch;
    auto* held = new HeldWindow;
    Window w(true, std::unique_ptr<ui::LayoutWindow>(held));
    w.Load(scratch.ui() / "sub");
    QCOMPARE(w.Rows(), 3);
    held->Hold();
    w.Type("SourcePath", Native(scratch.ui()));
    QTest::keyClick(w.Control<QLineEdit>("SourcePath"), Qt::Key_Return);
    QVERIFY(held->held.try_acquire_for(std::chrono::seconds(60)));  // the first of four files read
    // Nothing greyed while the load may yet end within a moment; what the
    // worker posts runs here, as the window runs it.
    QVERIFY(!w.Control<QPushButton>("Cancel")->isEnabled());
    QVERIFY(w.Control<QPushButton>("Write")->isEnabled());
    QTRY_VERIFY((held->session().RunPosted(), w.Control<QPushButton>("Cancel")->isEnabled()));
    QVERIFY(!w.Control<QPushButton>("Write")->isEnabled());
    QVERIFY(!w.Control<QLineEdit>("ToWidth")->isEnabled());
    w.Click("Cancel");
    held->go_on.release();
    held->session().Finish();
    QCOMPARE(w.Status(), Text(presenter::kLoadStopped));
    QCOMPARE(w.Rows(), 3);  // what was there before
    QCOMPARE(w.Control<QProgressBar>("Progress")->value(), 1);
    QCOMPARE(w.Control<QProgressBar>("Progress")->maximum(), 8);  // four files read, then adapted
    QVERIFY(!w.Control<QPushButton>("Cancel")->isEnabled());
    QVERIFY(w.Control<QPushButton>("Write")->isEnabled());
  }

  // Typed while a load is under way, before the controls grey: the field
  // keeps the text, and the folder loaded is shown at the width typed.
  void aWidthTypedWhileAFolderLoadsAppliesToIt() {
    ScratchFolder scratch;
    auto* held = new HeldWindow;
    Window w(true, std::unique_ptr<ui::LayoutWindow>(held));
    w.Load(scratch.ui() / "sub");
    held->Hold();
    w.Type("SourcePath", Native(scratch.ui()));
    QTest::keyClick(w.Control<QLineEdit>("SourcePath"), Qt::Key_Return);
    QVERIFY(held->held.try_acquire_for(std::chrono::seconds(60)));
    w.Type("ToWidth", "1920");
    QCOMPARE(w.Rows(), 3);  // the folder shown before, as it was
    held->go_on.release();
    held->session().Finish();
    QCOMPARE(w.Control<QLineEdit>("ToWidth")->text(), QStringLiteral("1920"));
    // As a window that had the width before the load shows the folder.
    Window typed_first;
    typed_first.Type("ToWidth", "1920");
    typed_first.Load(scratch.ui());
    QCOMPARE(w.Status(), typed_first.Status());
    const int panel_x = w.RowOf("w/main/panel", "x");
    QVERIFY(panel_x >= 0);
    QCOMPARE(w.Cell(panel_x, Column::New), typed_first.Cell(typed_first.RowOf("w/main/panel", "x"), Column::New));
    QVERIFY(w.Cell(panel_x, Column::New) != QStringLiteral("760"));  // what 1280 gives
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
    w.window->session().Finish();
    QCOMPARE(w.Control<QLineEdit>("SourcePath")->text(), Native(scratch.ui() / "sub"));
    QCOMPARE(w.Status(), QStringLiteral("1 файл, 3 изменения, 1 предупреждение, 0 ошибок"));
  }

  // The check boxes, the engine and the game's folder, with what it holds,
  // come back in a new window.
  void theStretchTheEngineAndTheGamesFolderAreKept() {
    ScratchFolder scratch;
    const fs::path game = scratch.root() / "game";
    fs::create_directories(game / "configs" / "ui");
    for (const char* name : {"main.xml", "main_16.xml"})
      layout::WriteAtomically(game / "configs" / "ui" / name, scratch.Read(scratch.ui() / "main.xml"));
    {
      Window w;
      w.Load(scratch.ui());
      const int rows = w.Rows();
      w.Control<QCheckBox>("Stretch")->click();
      QVERIFY2(w.Rows() > rows, "stretch=\"1\" where the panel's texture is scaled");
      w.Pick("Engine", presenter::ChoiceIndex(presenter::Id::Engine, layout::Engine::OGSR));
      w.Type("StockFolder", Native(game));
      QTest::keyClick(w.Control<QLineEdit>("StockFolder"), Qt::Key_Return);
      QCOMPARE(w.Control<QLabel>("StockFound")->text(), QStringLiteral("1 пара в configs/ui"));
      w.window->close();
    }
    Window again;
    again.window->session().Finish();
    QVERIFY(again.Control<QCheckBox>("Stretch")->isChecked());
    QCOMPARE(again.Control<QComboBox>("Engine")->currentIndex(),
             presenter::ChoiceIndex(presenter::Id::Engine, layout::Engine::OGSR));
    QCOMPARE(again.Control<QLineEdit>("StockFolder")->text(), Native(game));
    QCOMPARE(again.Control<QLabel>("StockFound")->text(), QStringLiteral("1 пара в configs/ui"));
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

  void everyControlIsNamedAndReachedByTab() {
    Window w;
    using Kind = presenter::ControlKind;
    QWidget* start = w.Control("SourcePath");
    QCOMPARE(w.window->focusWidget(), start);  // typing goes to the source at once
    QStringList reached;
    for (QWidget* widget = start->nextInFocusChain(); widget != start; widget = widget->nextInFocusChain())
      if (widget->focusPolicy() & Qt::TabFocus) reached << widget->objectName();
    for (const presenter::Control& control : presenter::Controls()) {
      QWidget* widget = w.Control(Text(control.object_name));
      // What a screen reader hears: a control's name; of a text, its words, with its meaning beside them.
      if (control.kind == Kind::Text)
        QVERIFY2(!widget->accessibleDescription().isEmpty(), qPrintable(widget->objectName()));
      else if (control.kind != Kind::Label)
        QVERIFY2(!QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name).isEmpty(),
                 qPrintable(widget->objectName()));
      const bool taken = control.kind != Kind::Label && control.kind != Kind::Text && control.kind != Kind::Bar &&
                         control.kind != Kind::Pictures;
      if (taken && widget != start) QVERIFY2(reached.contains(widget->objectName()), qPrintable(widget->objectName()));
    }
    // Each caption with an access key leads to its control.
    for (QLabel* label : w.window->findChildren<QLabel*>())
      if (label->text().contains('&')) QVERIFY2(label->buddy(), qPrintable(label->text()));
  }

  // On a screen of 1024 × 768 (the one ctest gives this test), the window
  // opens within the screen; there and at its narrowest, every control is
  // inside it, as large as it asks to be, and over no other.
  void everyControlIsWholeOnAScreenOf1024By768() {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QVERIFY2(screen.size() == QSize(1024, 768), "run by ctest, on the offscreen screen of screen-1024x768.json");
    Window w;
    QVERIFY(QTest::qWaitForWindowExposed(w.window.get()));
    QVERIFY2(screen.contains(w.window->frameGeometry()),
             qPrintable(QStringLiteral("%1 × %2").arg(w.window->width()).arg(w.window->height())));
    for (const int width : {w.window->width(), w.window->minimumWidth()}) {
      w.window->resize(width, 0);  // as low as the window can be at the width
      QTRY_COMPARE(w.window->width(), width);
      QVERIFY(w.window->height() <= screen.height());
      QList<std::pair<QString, QRect>> placed;
      for (const presenter::Control& control : presenter::Controls()) {
        QWidget* widget = w.Control(Text(control.object_name));
        const QString name = widget->objectName() + QStringLiteral(" at %1 wide").arg(width);
        const QRect rect(widget->mapTo(w.window.get(), QPoint()), widget->size());
        QVERIFY2(widget->isVisible() && w.window->rect().contains(rect), qPrintable(name));
        QVERIFY2(widget->width() >= widget->minimumSizeHint().width(), qPrintable(name));
        QVERIFY2(widget->height() >= widget->minimumSizeHint().height(), qPrintable(name));
        for (const auto& [other, its] : placed)
          QVERIFY2(!rect.intersects(its), qPrintable(name + QStringLiteral(" over ") + other));
        placed.append({name, rect});
      }
    }
  }

  // At 1280 wide the values old and new are in view, and a path cut to fit
  // its column is whole in its tip.
  void theValuesOldAndNewAreInViewAt1280() {
    ScratchFolder scratch;
    Window w;
    w.window->resize(1280, 720);
    w.Load(scratch.ui());
    QTRY_COMPARE(w.window->width(), 1280);
    QTableView* table = w.Table();
    QVERIFY(w.Rows() > 0);
    QCOMPARE(table->horizontalScrollBar()->value(), 0);
    for (const Column column : {Column::Old, Column::New}) {
      const int index = static_cast<int>(column);
      QVERIFY2(table->columnViewportPosition(index) + table->columnWidth(index) <= table->viewport()->width(),
               qPrintable(QStringLiteral("%1 + %2 > %3")
                              .arg(table->columnViewportPosition(index))
                              .arg(table->columnWidth(index))
                              .arg(table->viewport()->width())));
    }
    for (int row = 0; row < w.Rows(); ++row) {
      const auto tip = [&](Column column) {
        return table->model()->index(row, static_cast<int>(column)).data(Qt::ToolTipRole);
      };
      QCOMPARE(tip(Column::Element).toString(), w.Cell(row, Column::Element));
      QVERIFY(!tip(Column::Old).isValid());
    }
  }

  void theTreeStandsBesideTheTableAndThePicturesAfterIt() {
    Window w;
    const auto left = [&](const char* name) { return w.Control(name)->mapTo(w.window.get(), QPoint()).x(); };
    QVERIFY(left("Elements") + w.Control("Elements")->width() <= left("Rows"));
    QVERIFY(left("Rows") + w.Control("Rows")->width() <= left("Pictures"));
    QCOMPARE(w.Control("Excerpt")->mapTo(w.window.get(), QPoint()).x(), left("Rows"));
  }

 private:
  QTemporaryDir settings_folder_;
};

QTEST_MAIN(LayoutWindowTest)
#include "layout_window_test.moc"
