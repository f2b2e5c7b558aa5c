// The pictures «Было» and «Станет» in the layout-file window: the picked row's
// element highlighted in both, a click on a rectangle picking its row.
#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include "scratch_folder.h"
#include "ui/layout_window.h"
#include "ui/scene_view.h"

namespace {

// Columns of the Rows table. Cell() and Pick() address the model by these numbers, so they must
// follow its column order.
constexpr int kElement = 2, kAttribute = 3, kRole = 4;

struct Window {
  // With no source the scratch folder's layouts are loaded. The window is sized and shown first,
  // because the tests check visibility and click at widget positions; Load() and Finish() both
  // return before a test picks a row.
  explicit Window(const std::filesystem::path& source = {}) {
    for (const auto& [field, size] : {std::pair("ToWidth", "1280"), std::pair("ToHeight", "768")}) {
      // Selecting the old text makes the typed size replace it instead of being added to it.
      Control<QLineEdit>(field)->selectAll();
      QTest::keyClicks(Control<QLineEdit>(field), size);
    }
    window.resize(1400, 760);
    window.show();
    window.session().Load(source.empty() ? scratch.ui() : source);
    window.session().Finish();
  }
  template <class T = QWidget>
  T* Control(const QString& name) const {
    // The search goes through all descendants and needs both name and type to match. A miss aborts
    // the run, so callers use the result without a null check.
    T* control = window.findChild<T*>(name);
    if (!control) qFatal("no control %s", qPrintable(name));
    return control;
  }
  QTableView* Table() const { return Control<QTableView>("Rows"); }
  QString Cell(int row, int column) const { return Table()->model()->index(row, column).data().toString(); }
  QString CurrentElement() const { return Cell(Table()->currentIndex().row(), kElement); }
  // Takes the first row matching both names, since one element can have a row for each of several
  // attributes. Making a cell current stands in for the user's pick.
  void Pick(const QString& element, const QString& attribute) const {
    for (int row = 0; row < Table()->model()->rowCount(); ++row)
      if (Cell(row, kElement) == element && Cell(row, kAttribute) == attribute) {
        Table()->setCurrentIndex(Table()->model()->index(row, kRole));
        return;
      }
    qFatal("no row %s %s", qPrintable(element), qPrintable(attribute));
  }
  // Clicks the middle of an element's rectangle in one picture.
  void ClickOn(scene::Version version, std::string_view path) const {
    // The scene searched is the one now shown in the pane, so each test first picks a row of the
    // file it wants to click in.
    auto* pane = Control<ui::ScenePane>("Pictures");
    auto* picture = Control<ui::ScenePicture>(version == scene::Version::Before ? "BeforePicture" : "AfterPicture");
    const scene::Scene& scene = pane->pictures().scene();
    for (const scene::Element& e : scene.Elements()) {
      if (scene.PathOf(e) != path) continue;
      // An element has a separate rectangle in each version, so the same path may need a click at
      // another place in the other picture.
      const scene::Rect& r = scene::Scene::RectIn(e, version);
      const QPointF at = picture->WidgetPoint(r.left + r.width / 2, r.top + r.height / 2);
      QTest::mouseClick(picture, Qt::LeftButton, {}, at.toPoint());
      return;
    }
    qFatal("no element %s", std::string(path).c_str());
  }

  // Declared before the window, so it is built first and destroyed last: the constructor loads
  // from it, and it outlives the window.
  ScratchFolder scratch;
  ui::LayoutWindow window{nullptr, [](QWidget*, const QString&) { return false; }};
};

}  // namespace

class SceneViewTest : public QObject {
  Q_OBJECT

 private slots:
  // Must run before any window is built: QSettings applies a new path only to objects created
  // afterwards.
  void initTestCase() {
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings_folder_.path());
  }

  void picturesAreNamedAndCaptioned() {
    Window w;
    for (const char* name : {"BeforePicture", "AfterPicture"}) {
      QWidget* picture = w.Control(name);
      QVERIFY2(!picture->accessibleName().isEmpty(), name);
      QVERIFY2(picture->isVisible() && picture->width() > 100, name);
    }
    QStringList captions;
    // Captions are recognised by their buddy being a picture; labels with another buddy or none
    // are skipped. The comparison below also fixes their order.
    for (QLabel* label : w.window.findChildren<QLabel*>())
      if (qobject_cast<ui::ScenePicture*>(label->buddy())) captions << label->text();
    QCOMPARE(captions, QStringList({"Было", "Станет"}));
  }

  void pickedRowIsHighlightedInBoth() {
    Window w;
    w.Pick("w/main/panel", "width");
    // The accessible description carries the path of the highlighted element, so the highlight is
    // checked without reading pixels.
    QCOMPARE(w.Control("BeforePicture")->accessibleDescription(), QStringLiteral("w/main/panel"));
    QCOMPARE(w.Control("AfterPicture")->accessibleDescription(), QStringLiteral("w/main/panel"));
    QCOMPARE(w.Control<QLabel>("PicturesFile")->text(), QStringLiteral("main.xml"));
    w.Pick("w/main/button", "x");
    QCOMPARE(w.Control("AfterPicture")->accessibleDescription(), QStringLiteral("w/main/button"));
    // A row of another file shows that file.
    w.Pick("w/item", "x");
    QCOMPARE(w.Control<QLabel>("PicturesFile")->text(), QStringLiteral("sub/list.xml"));
    QCOMPARE(w.Control("BeforePicture")->accessibleDescription(), QStringLiteral("w/item"));
  }

  void clickOnARectanglePicksItsRow() {
    Window w;
    w.Pick("w/main/panel", "width");
    // The panel is current beforehand, so the click has to move the pick from the parent to its
    // child. The picture not clicked is then checked, as both must follow.
    w.ClickOn(scene::Version::After, "w/main/panel/caption");
    QCOMPARE(w.CurrentElement(), QStringLiteral("w/main/panel/caption"));
    QCOMPARE(w.Control("BeforePicture")->accessibleDescription(), QStringLiteral("w/main/panel/caption"));
    w.ClickOn(scene::Version::Before, "w/main/button");
    QCOMPARE(w.CurrentElement(), QStringLiteral("w/main/button"));
    QCOMPARE(w.Control("AfterPicture")->accessibleDescription(), QStringLiteral("w/main/button"));
  }

  void insideAGameTheTexturesAreDrawnAndTheMissingNamed() {
    Window w(SCENE_GAME_FIXTURE "/gamedata/configs/ui");
    w.Pick("w/main/logo", "x");
    const presenter::Pictures& pictures = w.Control<ui::ScenePane>("Pictures")->pictures();
    // Highlighted() is dereferenced unchecked, so this relies on the Pick() above.
    const scene::TexturePiece* logo = pictures.TextureOf(*pictures.Highlighted());
    QVERIFY(logo);
    // ui_logo is 128 × 96 at 128, 32 of the 256 × 128 ui\ui_mainmenu.
    QCOMPARE(logo->image->width, 256);
    // The image is the whole 256-wide texture; the piece is told apart by its source rectangle,
    // which starts at 128.
    QCOMPARE(logo->source.left, 128.0);
    QCOMPARE(w.Control<QLabel>("TextureNote")->text(), QStringLiteral("Текстуры не показаны: ui\\ui_icons — нет файла"));
  }

  void outsideAGameTheNoteSaysWhyNoTextures() {
    Window w;
    w.Pick("w/main/panel", "width");  // its <texture> names ui_frame
    QVERIFY(w.Control<QLabel>("TextureNote")->text().startsWith(QStringLiteral("Без текстур")));
  }

 private:
  // Lives as long as the test object, so the settings folder is there for every test and is
  // removed at the end.
  QTemporaryDir settings_folder_;
};

QTEST_MAIN(SceneViewTest)
#include "scene_view_test.moc"
