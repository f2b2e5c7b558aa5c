// The pictures «Было» and «Станет» of the layout-file window: named for screen
// readers (the name their accessible object gives), the picked row's element
// highlighted in both, a click on a rectangle picking its row, the game's
// textures drawn. What the pictures show is read from their own painting
// (WM_PRINTCLIENT into a bitmap).
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>
#include <oleacc.h>
#include <wrl/client.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "scratch_folder.h"
#include "win/handles.h"
#include "win/layout_window.h"
#include "win/scene_view.h"
#include "win/text.h"

namespace {

namespace fs = std::filesystem;

constexpr int kElementColumn = 2, kAttributeColumn = 3;
constexpr COLORREF kHighlight = RGB(0xff, 0xb3, 0x00);

// The name a screen reader reads for a window: its accessible client object's.
std::u16string AccessibleName(HWND window) {
  Microsoft::WRL::ComPtr<IAccessible> accessible;
  if (FAILED(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), IID_PPV_ARGS(&accessible))))
    return u"(no accessible object)";
  VARIANT self{};
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  BSTR name = nullptr;
  if (FAILED(accessible->get_accName(self, &name)) || name == nullptr) return u"(no name)";
  std::u16string text(reinterpret_cast<const char16_t*>(name), SysStringLen(name));
  SysFreeString(name);
  return text;
}

std::u16string Native(const fs::path& path) {
  const std::wstring wide = path.wstring();
  return {reinterpret_cast<const char16_t*>(wide.c_str()), wide.size()};
}

// What a picture painted, pixel by pixel.
class Painted {
 public:
  explicit Painted(HWND picture) {
    RECT client{};
    GetClientRect(picture, &client);
    width_ = client.right;
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), client.right, -client.bottom, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    bitmap_.Reset(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    bits_ = static_cast<const std::uint8_t*>(bits);
    const win::Selected selected(dc_.Get(), bitmap_.Get());
    SendMessageW(picture, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc_.Get()), PRF_CLIENT);
    GdiFlush();
  }
  COLORREF At(POINT point) const {
    const std::uint8_t* pixel = bits_ + (static_cast<std::size_t>(point.y) * width_ + point.x) * 4;
    return RGB(pixel[2], pixel[1], pixel[0]);
  }

 private:
  win::OwnedMemoryContext dc_{CreateCompatibleDC(nullptr)};
  win::OwnedBitmap bitmap_;
  const std::uint8_t* bits_ = nullptr;
  int width_ = 0;
};

class ScenePicturesTest : public testing::Test {
 protected:
  void SetUp() override { RegDeleteTreeW(HKEY_CURRENT_USER, win::kLayoutWindowStateKey); }
  void TearDown() override {
    window_.reset();
    RegDeleteTreeW(HKEY_CURRENT_USER, win::kLayoutWindowStateKey);
  }

  // The window as its program shows it, at 1024 × 768 to 1280 × 768, a source loaded.
  win::LayoutWindow& Open(const fs::path& source) {
    window_ = std::make_unique<win::LayoutWindow>(GetModuleHandleW(nullptr));
    const std::u16string path = Native(source);
    for (const auto& [field, text] : {std::pair<presenter::Id, std::u16string_view>{presenter::Id::ToWidth, u"1280"},
                                      {presenter::Id::ToHeight, u"768"}, {presenter::Id::Source, path}})
      win::SetControlText(window_->Control(field), text);
    window_->Show();
    SendMessageW(window_->Control(presenter::Id::Source), WM_KEYDOWN, VK_RETURN, 1);
    window_->session().Finish();
    Pump();
    return *window_;
  }
  HWND Picture(scene::Version version) const { return window_->pictures().Picture(version).Handle(); }

  std::u16string Cell(int row, int column) const {
    wchar_t text[256] = {};
    LVITEMW item{};
    item.iSubItem = column;
    item.pszText = text;
    item.cchTextMax = 256;
    SendMessageW(window_->Control(presenter::Id::Rows), LVM_GETITEMTEXTW, row, reinterpret_cast<LPARAM>(&item));
    return reinterpret_cast<const char16_t*>(text);
  }
  std::u16string SelectedElement() const {
    const int row = static_cast<int>(SendMessageW(window_->Control(presenter::Id::Rows), LVM_GETNEXTITEM, -1, LVNI_SELECTED));
    return row < 0 ? u"" : Cell(row, kElementColumn);
  }
  // Selects the row of an element's attribute, as a click in the list does.
  void Pick(std::u16string_view element, std::u16string_view attribute) const {
    const int rows = static_cast<int>(SendMessageW(window_->Control(presenter::Id::Rows), LVM_GETITEMCOUNT, 0, 0));
    for (int row = 0; row < rows; ++row) {
      if (Cell(row, kElementColumn) != element || Cell(row, kAttributeColumn) != attribute) continue;
      LVITEMW item{};
      item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
      item.state = LVIS_SELECTED | LVIS_FOCUSED;
      SendMessageW(window_->Control(presenter::Id::Rows), LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(&item));
      Pump();
      return;
    }
    ADD_FAILURE() << "no row for " << win::ToUtf8(element) << " " << win::ToUtf8(attribute);
  }

  const scene::Element& ElementOf(std::string_view path) const {
    const scene::Scene& scene = window_->pictures().pictures().scene();
    for (const scene::Element& e : scene.Elements())
      if (scene.PathOf(e) == path) return e;
    ADD_FAILURE() << "no element " << path;
    std::abort();
  }
  // A point of an element's rectangle in a picture, as fractions of its size
  // (0.5, 0.5: the middle; 0, 0.5: the middle of its left edge).
  POINT PointOf(scene::Version version, std::string_view path, double across, double down) const {
    const scene::Rect& r = scene::Scene::RectIn(ElementOf(path), version);
    return window_->pictures().Picture(version).ControlPoint(r.left + r.width * across, r.top + r.height * down);
  }
  // The left edge in the highlight's colour; a dashed mark of an element off
  // the canvas may cross it, so a few points of it are looked at.
  bool Highlighted(scene::Version version, std::string_view path) const {
    const Painted painted(Picture(version));
    for (const double down : {0.25, 0.5, 0.75})
      if (painted.At(PointOf(version, path, 0, down)) == kHighlight) return true;
    return false;
  }
  void ClickOn(scene::Version version, std::string_view path) const {
    const POINT at = PointOf(version, path, 0.5, 0.5);
    SendMessageW(Picture(version), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
    SendMessageW(Picture(version), WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
    Pump();
  }
  // The window reads the list's picks, and shows the pictures, once it has
  // handled what it was told.
  static void Pump() {
    MSG message{};
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
  }
  std::u16string Text(int id) const { return win::WindowText(GetDlgItem(window_->Handle(), id)); }

  ScratchFolder scratch;

 private:
  std::unique_ptr<win::LayoutWindow> window_;
};

const scene::Version kBoth[] = {scene::Version::Before, scene::Version::After};

TEST_F(ScenePicturesTest, AreNamedAndCaptionedBesideTheTable) {
  const win::LayoutWindow& window = Open(scratch.ui());
  RECT table{};
  GetWindowRect(window.Control(presenter::Id::Rows), &table);
  const std::u16string names[] = {u"Было: элементы до пересчёта", u"Станет: элементы после пересчёта"};
  const std::u16string captions[] = {u"Было", u"Станет"};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    HWND picture = Picture(kBoth[i]);
    EXPECT_EQ(win::WindowText(picture), names[i]);
    EXPECT_EQ(AccessibleName(picture), names[i]);
    // The caption comes just before it: a screen reader meets them in that order.
    EXPECT_EQ(win::WindowText(GetWindow(picture, GW_HWNDPREV)), captions[i]);
    RECT place{};
    GetWindowRect(picture, &place);
    EXPECT_TRUE(IsWindowVisible(picture));
    EXPECT_GT(place.right - place.left, 100);
    EXPECT_GT(place.bottom - place.top, 60);
    EXPECT_GE(place.left, table.right);
  }
}

TEST_F(ScenePicturesTest, ThePickedRowsElementIsHighlightedInBoth) {
  Open(scratch.ui());
  Pick(u"w/main/panel", u"width");
  EXPECT_EQ(Text(win::kPicturesFile), u"main.xml");
  for (const scene::Version version : kBoth) {
    EXPECT_TRUE(Highlighted(version, "w/main/panel")) << static_cast<int>(version);
    EXPECT_FALSE(Highlighted(version, "w/main/button")) << static_cast<int>(version);
  }
  Pick(u"w/main/button", u"x");
  for (const scene::Version version : kBoth) {
    EXPECT_TRUE(Highlighted(version, "w/main/button")) << static_cast<int>(version);
    EXPECT_FALSE(Highlighted(version, "w/main/panel")) << static_cast<int>(version);
  }
  // A row of another file shows that file.
  Pick(u"w/item", u"x");
  EXPECT_EQ(Text(win::kPicturesFile), u"sub/list.xml");
  EXPECT_TRUE(Highlighted(scene::Version::Before, "w/item"));
}

TEST_F(ScenePicturesTest, AClickOnARectanglePicksItsRow) {
  Open(scratch.ui());
  Pick(u"w/main/panel", u"width");
  ClickOn(scene::Version::After, "w/main/panel/caption");
  EXPECT_EQ(SelectedElement(), u"w/main/panel/caption");
  EXPECT_TRUE(Highlighted(scene::Version::Before, "w/main/panel/caption"));
  ClickOn(scene::Version::Before, "w/main/button");
  EXPECT_EQ(SelectedElement(), u"w/main/button");
  EXPECT_TRUE(Highlighted(scene::Version::After, "w/main/button"));
}

// The game tree's DDS files are decoded by the system's imaging component and
// drawn in their rectangles; the missing one is named.
TEST_F(ScenePicturesTest, InsideAGameTheTexturesAreDrawnAndTheMissingNamed) {
  Open(fs::path(SCENE_GAME_FIXTURE) / "gamedata/configs/ui");
  Pick(u"w/main/news_panel", u"x");
  // The logo is ui_logo, 128 x 96 at 128, 32 of ui\ui_mainmenu (DXT1), whose
  // middle pixel the fixture's script made (182, 152, 20) before compression.
  for (const scene::Version version : kBoth) {
    SCOPED_TRACE(static_cast<int>(version));
    const COLORREF drawn = Painted(Picture(version)).At(PointOf(version, "w/main/logo", 0.5, 0.5));
    EXPECT_NEAR(GetRValue(drawn), 182, 10);
    EXPECT_NEAR(GetGValue(drawn), 152, 10);
    EXPECT_NEAR(GetBValue(drawn), 20, 10);
  }
  EXPECT_EQ(Text(win::kTextureNote), u"Текстуры не показаны: ui\\ui_icons — нет файла");
}

}  // namespace
