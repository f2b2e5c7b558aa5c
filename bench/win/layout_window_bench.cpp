// The Win32 layout-file window on a large mod's UI folder (150 files, about
// 26,000 values), each step timed until the window has painted what it
// changed, against a bare Win32 window (bare_layout_window.h) showing the
// same rows, tree, excerpt and pictures, worked out before the timing:
// - a folder chosen (typed and Enter) while a small one is shown, until the
//   table, the tree, the excerpt and the pictures show it;
// - a row picked in the table until its excerpt and pictures are shown;
// - an anchor chosen for a panel's subtree in the tree until the table, the
//   tree, the excerpt and «Станет» show it.
// The layout-file window's step includes everything it does (the session's
// work too); the bare window's is the showing, and for a folder chosen the
// reading of its files first, which no program that shows them can skip
// (under wine, each file opened waits on the wine server). The two take turns, step
// by step, side by side on one screen, so that they share the machine's noise;
// the medians and their ratio are printed. The bare window sets its excerpt
// whole with SetWindowTextW, the layout-file window only the lines that
// changed: what that costs the bare window is printed too, timed in the same
// turns. The session alone, without a window, is timed as well: the
// share of the step that is not the window's.
#include <windows.h>

#include <commctrl.h>
#include <objbase.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "bare_layout_window.h"
#include "layout_folder.h"
#include "win/handles.h"
#include "win/layout_window.h"
#include "win/text.h"
#include "win/window_font.h"
#include "win/x87_control.h"

namespace {

namespace fs = std::filesystem;
using bench::BareBox;
using bench::BareLayoutWindow;
using bench::BareScreen;
using presenter::Id;

constexpr int kLoads = 10;
constexpr int kPicks = 40;
constexpr int kAnchorChanges = 40;
// Each window's size; the screen holds the two side by side, neither hiding the other.
constexpr int kWidth = 1260, kHeight = 900;

double Median(std::vector<double> values) {
  std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2), values.end());
  return values[values.size() / 2];
}

double Milliseconds(const std::function<void()>& step) {
  LARGE_INTEGER frequency{}, start{}, end{};
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&start);
  step();
  QueryPerformanceCounter(&end);
  return static_cast<double>(end.QuadPart - start.QuadPart) * 1e3 / static_cast<double>(frequency.QuadPart);
}

// What the windows were sent (the picks, the session's posted work) handled, and everything painted.
void Settle(HWND window) {
  MSG message{};
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
  RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

// As the program's message loop runs while the worker loads: what the window
// shows meanwhile is painted (the controls greyed and the bar, once the load
// has lasted).
void WaitForLoad(win::LayoutWindow& window) {
  MSG message{};
  while (window.session().Busy()) {
    if (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
      DispatchMessageW(&message);
    else
      WaitMessage();
  }
  Settle(window.Handle());
}

std::wstring Wide(std::u16string_view text) { return {text.begin(), text.end()}; }
std::wstring Wide(std::string_view utf8) { return Wide(win::FromUtf8(utf8)); }

RECT PlaceIn(HWND parent, HWND control) {
  RECT place{};
  GetWindowRect(control, &place);
  MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&place), 2);
  return place;
}

// The layout-file window's controls, fonts and columns, for the bare window to copy.
bench::BarePlaces PlacesOf(const win::LayoutWindow& window) {
  const HWND form = window.Handle(), rows = window.Control(Id::Rows);
  RECT client{};
  GetClientRect(form, &client);
  bench::BarePlaces places{{client.right, client.bottom},
                           PlaceIn(form, window.Control(Id::Tree)),
                           PlaceIn(form, rows),
                           PlaceIn(form, window.Control(Id::Excerpt)),
                           PlaceIn(form, window.pictures().Picture(scene::Version::Before).Handle()),
                           PlaceIn(form, window.pictures().Picture(scene::Version::After).Handle()),
                           reinterpret_cast<HFONT>(SendMessageW(rows, WM_GETFONT, 0, 0)),
                           reinterpret_cast<HFONT>(SendMessageW(window.Control(Id::Excerpt), WM_GETFONT, 0, 0)),
                           {}};
  for (int i = 0; i < Header_GetItemCount(ListView_GetHeader(rows)); ++i) {
    wchar_t header[128]{};
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
    column.pszText = header;
    column.cchTextMax = static_cast<int>(std::size(header));
    ListView_GetColumn(rows, i, &column);
    places.columns.push_back({header, column.cx, (column.fmt & LVCFMT_JUSTIFYMASK) == LVCFMT_RIGHT});
  }
  return places;
}

COLORREF Native(const scene::Colour& colour) { return RGB(colour.red, colour.green, colour.blue); }

// A picture's shapes in its client pixels, as the window places them. The
// benchmark's files name no textures.
std::vector<BareBox> BoxesOf(const win::ScenePane& pane, scene::Version version) {
  const win::ScenePicture& picture = pane.Picture(version);
  std::vector<BareBox> boxes;
  for (const scene::Shape& shape : pane.pictures().Shapes(version)) {
    const scene::Style& style = shape.style;
    BareBox box{{}, Native(style.fill), style.fill_alpha, shape.kind == scene::ShapeKind::EdgeDot, std::nullopt, 0, false};
    const POINT corner = picture.ControlPoint(shape.rect.left, shape.rect.top);
    if (box.dot) {
      const int radius = static_cast<int>(scene::kDotRadius);
      box.rect = {corner.x - radius, corner.y - radius, corner.x + radius + 1, corner.y + radius + 1};
    } else {
      const POINT opposite = picture.ControlPoint(shape.rect.Right(), shape.rect.Bottom());
      box.rect = {corner.x, corner.y, std::max(opposite.x, corner.x + 1), std::max(opposite.y, corner.y + 1)};
    }
    if (style.pen) {
      box.outline = Native(style.pen->colour);
      box.outline_width = style.pen->width;
      box.dashed = style.pen->dashed;
    }
    boxes.push_back(box);
  }
  return boxes;
}

// What the layout-file window shows now, from its session's result.
BareScreen ScreenOf(win::LayoutWindow& window) {
  const presenter::Session& session = window.session();
  const presenter::Preview& preview = session.preview();
  BareScreen screen;
  for (std::size_t row = 0; row < preview.RowCount(); ++row) {
    std::vector<std::wstring>& cells = screen.cells.emplace_back();
    for (const presenter::ColumnDescription& column : presenter::Columns())
      cells.push_back(Wide(presenter::CellText(preview.Row(row), column.column)));
    const auto colour = presenter::BackgroundOf(presenter::ToneOf(preview.Row(row)));
    screen.backgrounds.push_back(colour ? std::optional(RGB(colour->red, colour->green, colour->blue)) : std::nullopt);
  }
  for (const std::size_t row : session.PickedRows()) screen.selected.push_back(static_cast<int>(row));
  screen.focused = session.CurrentRow() ? static_cast<int>(*session.CurrentRow()) : -1;
  for (const presenter::ElementNode& node : session.Tree().Nodes())
    screen.nodes.push_back(
        {node.parent == presenter::ElementNode::kNone ? -1 : static_cast<int>(node.parent), Wide(node.label)});
  if (!session.PickedNodes().empty()) screen.tree_caret = static_cast<int>(session.PickedNodes().back());
  // The excerpt as the window lays its lines out, numbers and mark.
  const HWND excerpt = window.Control(Id::Excerpt);
  screen.excerpt = Wide(win::WindowText(excerpt));
  SendMessageW(excerpt, EM_GETSEL, reinterpret_cast<WPARAM>(&screen.mark_begin),
               reinterpret_cast<LPARAM>(&screen.mark_end));
  screen.before = BoxesOf(window.pictures(), scene::Version::Before);
  screen.after = BoxesOf(window.pictures(), scene::Version::After);
  return screen;
}

void ShowWhole(BareLayoutWindow& bare, const BareScreen& screen) {
  bare.ShowRows(screen);
  bare.ShowTree(screen);
  bare.ShowExcerpt(screen);
  bare.ShowPictures(screen);
}

void PickRow(HWND list, int row) {
  ListView_SetItemState(list, -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
  ListView_SetItemState(list, row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

// What choosing a folder costs any program before it can show a row of it:
// every file under it found and read, with the plainest calls.
void ReadFolder(const fs::path& folder) {
  WIN32_FIND_DATAW found{};
  const HANDLE first = FindFirstFileW((folder / L"*").c_str(), &found);
  if (first == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot list " + folder.string());
  const win::OwnedSearch listing(first);
  do {
    const std::wstring_view name = found.cFileName;
    if (name == L"." || name == L"..") continue;
    const fs::path path = folder / name;
    if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
      ReadFolder(path);
      continue;
    }
    const HANDLE opened = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (opened == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot open " + path.string());
    const win::OwnedKernelHandle file(opened);
    std::string content(found.nFileSizeLow, '\0');
    DWORD read = 0;
    if (!ReadFile(file.Get(), content.data(), found.nFileSizeLow, &read, nullptr) || read != found.nFileSizeLow)
      throw std::runtime_error("cannot read " + path.string());
  } while (FindNextFileW(listing.Get(), &found));
}

// The same session without a window: what the window adds is the difference.
class NoView final : public presenter::WindowView {
 public:
  void SetText(Id, std::string_view) override {}
  void SetEnabled(Id, bool) override {}
  void SetChoice(Id, int) override {}
  void RowsChanged() override {}
  void TreeChanged() override {}
  void ExcerptChanged() override {}
  void SetProgress(std::size_t, std::size_t) override {}
  bool Confirm(std::string_view) override { return false; }
  std::optional<fs::path> Ask(presenter::Question, const fs::path&) override { return std::nullopt; }
  void Wake() override {}
};

struct Timings {
  std::vector<double> window, bare;
  std::vector<double> bare_excerpt;  // the bare window's excerpt alone, set whole, in the same turns
  std::vector<double> bare_reading;  // the bare window's reading of the folder alone, in the same turns
};

void Report(const char* step, const Timings& times) {
  const double window = Median(times.window), bare = Median(times.bare);
  std::printf("%-36s window %8.2f ms  bare %8.2f ms  ratio %5.2f  (%zu runs each)\n", step, window, bare, window / bare,
              times.window.size());
  if (!times.bare_excerpt.empty())
    std::printf("  the bare window's excerpt alone, set whole: %.2f ms\n", Median(times.bare_excerpt));
  if (!times.bare_reading.empty()) {
    const double reading = Median(times.bare_reading);
    std::printf("  the bare window's reading of the folder's files alone: %.2f ms; showing alone: ratio %.2f\n",
                reading, window / (bare - reading));
  }
}

// The layout-file window and the bare window side by side, the bare one
// showing what the other showed at each step before the timing, the two
// taking turns.
class SideBySide {
 public:
  SideBySide(HINSTANCE instance, const fs::path& small, const fs::path& large)
      : window_(instance), small_(small), large_(large) {
    win::SetControlText(window_.Control(Id::ToWidth), u"1280");
    win::SetControlText(window_.Control(Id::ToHeight), u"1024");
    SetWindowPos(window_.Handle(), nullptr, 0, 0, kWidth, kHeight, SWP_NOZORDER);
    window_.Show();
    window_.session().Finish();
    Settle(window_.Handle());
    Load(small_);
    small_shown_ = ScreenOf(window_);
    Load(large_);
    large_shown_ = ScreenOf(window_);
    bare_.emplace(instance, PlacesOf(window_), POINT{kWidth, 0});
  }

  // A folder chosen while a one-file folder is shown.
  Timings Loads() {
    Timings times;
    for (int i = 0; i < kLoads; ++i) {
      Load(small_);
      times.window.push_back(Milliseconds([&] { Load(large_); }));
      ShowBare([&] { ShowWhole(*bare_, small_shown_); });
      times.bare.push_back(Milliseconds([&] {
        ReadFolder(large_);
        ShowBare([&] { ShowWhole(*bare_, large_shown_); });
      }));
      times.bare_reading.push_back(Milliseconds([&] { ReadFolder(large_); }));
    }
    Check("a folder chosen");
    return times;
  }

  // Two panels' rows of the first file picked in turn.
  Timings Picks() {
    constexpr int kRows[] = {5, 30};
    BareScreen shown[2];
    for (int i = 0; i < 2; ++i) {
      PickRow(window_.Control(Id::Rows), kRows[i]);
      Settle(window_.Handle());
      shown[i] = ScreenOf(window_);
    }
    ShowBare([&] { ShowWhole(*bare_, shown[1]); });
    Timings times;
    for (int i = 0; i < kPicks; ++i) {
      times.window.push_back(Milliseconds([&] {
        PickRow(window_.Control(Id::Rows), kRows[i % 2]);
        Settle(window_.Handle());
      }));
      times.bare.push_back(Milliseconds([&] {
        ShowBare([&] {
          PickRow(bare_->Rows(), kRows[i % 2]);
          bare_->ShowExcerpt(shown[i % 2]);
          bare_->ShowPictures(shown[i % 2]);
        });
      }));
      TimeBareExcerpt(shown, i, times);
    }
    Check("a row picked");
    return times;
  }

  // From the left and from the centre in turn for a panel's subtree; the
  // number of its rows.
  std::pair<Timings, std::size_t> Anchors() {
    PickPanelNode();
    BareScreen shown[2];
    for (int chosen = 0; chosen < 2; ++chosen) {
      ChooseAnchor(chosen);
      shown[chosen] = ScreenOf(window_);
    }
    ShowBare([&] { ShowWhole(*bare_, shown[1]); });
    Timings times;
    for (int i = 0; i < kAnchorChanges; ++i) {
      times.window.push_back(Milliseconds([&] { ChooseAnchor(i % 2); }));
      times.bare.push_back(Milliseconds([&] { ShowBare([&] { ShowWhole(*bare_, shown[i % 2]); }); }));
      TimeBareExcerpt(shown, i, times);
    }
    Check("an anchor chosen");
    return {times, window_.session().preview().RowCount()};
  }

  std::size_t Files() { return window_.session().preview().files().size(); }
  std::size_t Rows() const { return large_shown_.cells.size(); }

 private:
  void Load(const fs::path& source) {
    win::SetControlText(window_.Control(Id::Source), source.u16string());
    SendMessageW(window_.Control(Id::Source), WM_KEYDOWN, VK_RETURN, 1);
    WaitForLoad(window_);
  }

  void ShowBare(const std::function<void()>& show) {
    show();
    Settle(bare_->Handle());
  }

  // A panel of the first file: its node, under the file's wrapper.
  void PickPanelNode() {
    HWND tree = window_.Control(Id::Tree);
    const HTREEITEM file = TreeView_GetRoot(tree);
    const HTREEITEM wrapper = file == nullptr ? nullptr : TreeView_GetChild(tree, file);
    const HTREEITEM main_node = wrapper == nullptr ? nullptr : TreeView_GetChild(tree, wrapper);
    const HTREEITEM panel = main_node == nullptr ? nullptr : TreeView_GetChild(tree, main_node);
    if (panel == nullptr) throw std::runtime_error("the tree shows no panel under the file's wrapper");
    TreeView_SelectItem(tree, panel);
    Settle(window_.Handle());
  }

  void ChooseAnchor(int chosen) {
    HWND anchor = window_.Control(Id::Anchor);
    SendMessageW(anchor, CB_SETCURSEL, chosen, 0);
    SendMessageW(window_.Handle(), WM_COMMAND, MAKEWPARAM(win::LayoutWindow::ControlId(Id::Anchor), CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(anchor));
    Settle(window_.Handle());
  }

  // After the bare window's turn `i`, its excerpt alone changed to the other
  // one and back: how much of its step SetWindowTextW is (the layout-file
  // window replaces only the lines that changed).
  void TimeBareExcerpt(const BareScreen (&shown)[2], int i, Timings& times) {
    times.bare_excerpt.push_back(Milliseconds([&] { ShowBare([&] { bare_->ShowExcerpt(shown[(i + 1) % 2]); }); }));
    ShowBare([&] { bare_->ShowExcerpt(shown[i % 2]); });
  }

  // The benchmark compares the windows' rows, tree and excerpt, nothing else.
  void Check(const char* step) const {
    const HWND bare_tree = FindWindowExW(bare_->Handle(), nullptr, WC_TREEVIEWW, nullptr);
    const HWND bare_excerpt = FindWindowExW(bare_->Handle(), nullptr, L"EDIT", nullptr);
    if (ListView_GetItemCount(window_.Control(Id::Rows)) != ListView_GetItemCount(bare_->Rows()) ||
        TreeView_GetCount(window_.Control(Id::Tree)) != TreeView_GetCount(bare_tree) ||
        win::WindowText(window_.Control(Id::Excerpt)) != win::WindowText(bare_excerpt))
      throw std::runtime_error(std::string("the bare window did not show what the window showed after ") + step);
  }

  win::LayoutWindow window_;
  fs::path small_, large_;
  BareScreen small_shown_, large_shown_;
  std::optional<BareLayoutWindow> bare_;  // made once the window shows where its controls lie
};

// The session alone, without a window: the folder loaded, and a subtree anchored.
std::pair<double, double> SessionAlone(const fs::path& folder) {
  NoView none;
  presenter::Session alone(none);
  alone.Start({});
  alone.Edited(Id::ToWidth, "1280");
  alone.Edited(Id::ToHeight, "1024");
  std::vector<double> loads, anchors;
  for (int i = 0; i < kLoads; ++i)
    loads.push_back(Milliseconds([&] {
      alone.Load(folder);
      alone.Finish();
    }));
  alone.PickNodes({2});
  for (int i = 0; i < kAnchorChanges; ++i) anchors.push_back(Milliseconds([&] { alone.Chosen(Id::Anchor, i % 2); }));
  return {Median(loads), Median(anchors)};
}

// The two folders, removed at the end of the run.
struct Folders {
  fs::path root = fs::temp_directory_path() / ("layout_window_bench_" + std::to_string(GetCurrentProcessId()));
  fs::path small = root / "small", large = root / "large";
  Folders() {
    WriteLayoutFolder(large);
    WriteLayoutFolder(small, 1, 3);
  }
  ~Folders() { fs::remove_all(root); }
};

}  // namespace

int main() {
  if (!win::SetExtendedPrecision()) return 1;
  const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES | ICC_LISTVIEW_CLASSES |
                                                                        ICC_TREEVIEW_CLASSES | ICC_PROGRESS_CLASS};
  InitCommonControlsEx(&controls);
  if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE))) return 1;
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  win::LoadBundledFace(instance);
  if (GetSystemMetrics(SM_CXSCREEN) < 2 * kWidth || GetSystemMetrics(SM_CYSCREEN) < kHeight) {
    std::fprintf(stderr, "the screen must hold two %d x %d windows side by side\n", kWidth, kHeight);
    return 1;
  }
  try {
    const Folders folders;
    SideBySide sides(instance, folders.small, folders.large);
    const Timings loads = sides.Loads();
    const Timings picks = sides.Picks();
    const auto [anchors, subtree_rows] = sides.Anchors();
    const auto [load_alone, anchor_alone] = SessionAlone(folders.large);
    std::printf("folder: %zu files, %zu rows; the panel's subtree: %zu rows\n", sides.Files(), sides.Rows(),
                subtree_rows);
    Report("folder chosen -> table shown", loads);
    Report("row picked -> excerpt, pictures", picks);
    Report("anchor chosen -> table, tree shown", anchors);
    std::printf("the session alone, no window: folder loaded %.2f ms, subtree anchored %.2f ms\n", load_alone,
                anchor_alone);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
  return 0;
}
