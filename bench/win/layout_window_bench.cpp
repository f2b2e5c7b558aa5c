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
// work too); the bare window's is only the showing. The two take turns, step
// by step, side by side on one screen, so that they share the machine's noise;
// the medians and their ratio are printed. The session alone, without a
// window, is timed too: the share of the step that is not the window's.
#include <windows.h>

#include <commctrl.h>
#include <objbase.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "bare_layout_window.h"
#include "layout_folder.h"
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

// As the program's message loop runs while the worker loads: the greyed
// controls and the progress are painted meanwhile.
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
};

void Report(const char* step, const Timings& times) {
  const double window = Median(times.window), bare = Median(times.bare);
  std::printf("%-36s window %8.2f ms  bare %8.2f ms  ratio %5.2f  (%zu runs each)\n", step, window, bare, window / bare,
              times.window.size());
}

// Whether the two windows show the same rows, tree and excerpt; the benchmark
// compares nothing else.
bool ShowSame(win::LayoutWindow& window, const BareLayoutWindow& bare) {
  const HWND bare_tree = FindWindowExW(bare.Handle(), nullptr, WC_TREEVIEWW, nullptr);
  const HWND bare_excerpt = FindWindowExW(bare.Handle(), nullptr, L"EDIT", nullptr);
  return ListView_GetItemCount(window.Control(Id::Rows)) == ListView_GetItemCount(bare.Rows()) &&
         TreeView_GetCount(window.Control(Id::Tree)) == TreeView_GetCount(bare_tree) &&
         win::WindowText(window.Control(Id::Excerpt)) == win::WindowText(bare_excerpt);
}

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

  const fs::path temporary = fs::temp_directory_path() / ("layout_window_bench_" + std::to_string(GetCurrentProcessId()));
  const fs::path folder = temporary / "large", small = temporary / "small";
  WriteLayoutFolder(folder);
  WriteLayoutFolder(small, 1, 3);

  win::LayoutWindow window(instance);
  win::SetControlText(window.Control(Id::ToWidth), u"1280");
  win::SetControlText(window.Control(Id::ToHeight), u"1024");
  SetWindowPos(window.Handle(), nullptr, 0, 0, kWidth, kHeight, SWP_NOZORDER);
  window.Show();
  window.session().Finish();
  Settle(window.Handle());
  const auto load = [&](const fs::path& source) {
    win::SetControlText(window.Control(Id::Source), source.u16string());
    SendMessageW(window.Control(Id::Source), WM_KEYDOWN, VK_RETURN, 1);
    WaitForLoad(window);
  };


  load(small);
  const BareScreen small_shown = ScreenOf(window);
  load(folder);
  const BareScreen folder_shown = ScreenOf(window);
  BareLayoutWindow bare(instance, PlacesOf(window), {kWidth, 0});
  const auto show_bare = [&](const std::function<void()>& show) {
    show();
    Settle(bare.Handle());
  };

  Timings loads;
  for (int i = 0; i < kLoads; ++i) {
    load(small);
    loads.window.push_back(Milliseconds([&] { load(folder); }));
    show_bare([&] { ShowWhole(bare, small_shown); });
    loads.bare.push_back(Milliseconds([&] { show_bare([&] { ShowWhole(bare, folder_shown); }); }));
  }
  const bool loads_same = ShowSame(window, bare);

  // Two panels' rows of the first file.
  const int picked_rows[] = {5, 30};
  BareScreen picks_shown[2];
  for (int i = 0; i < 2; ++i) {
    PickRow(window.Control(Id::Rows), picked_rows[i]);
    Settle(window.Handle());
    picks_shown[i] = ScreenOf(window);
  }
  show_bare([&] { ShowWhole(bare, picks_shown[1]); });
  Timings picks;
  for (int i = 0; i < kPicks; ++i) {
    const int row = picked_rows[i % 2];
    picks.window.push_back(Milliseconds([&] {
      PickRow(window.Control(Id::Rows), row);
      Settle(window.Handle());
    }));
    picks.bare.push_back(Milliseconds([&] {
      show_bare([&] {
        PickRow(bare.Rows(), row);
        bare.ShowExcerpt(picks_shown[i % 2]);
        bare.ShowPictures(picks_shown[i % 2]);
      });
    }));
  }
  const bool picks_same = ShowSame(window, bare);

  // A panel of the first file: its node, under the file's wrapper.
  HWND tree = window.Control(Id::Tree);
  const HTREEITEM file = TreeView_GetRoot(tree);
  const HTREEITEM wrapper = TreeView_GetChild(tree, file);
  const HTREEITEM main_node = wrapper == nullptr ? nullptr : TreeView_GetChild(tree, wrapper);
  const HTREEITEM panel = main_node == nullptr ? nullptr : TreeView_GetChild(tree, main_node);
  if (panel == nullptr) {
    std::fprintf(stderr, "the tree shows no panel under the file's wrapper\n");
    return 1;
  }
  TreeView_SelectItem(tree, panel);
  Settle(window.Handle());
  const std::size_t subtree_rows = window.session().preview().RowCount();
  HWND anchor = window.Control(Id::Anchor);
  const auto choose_anchor = [&](int chosen) {  // 0 from the left, 1 from the centre
    SendMessageW(anchor, CB_SETCURSEL, chosen, 0);
    SendMessageW(window.Handle(), WM_COMMAND, MAKEWPARAM(win::LayoutWindow::ControlId(Id::Anchor), CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(anchor));
    Settle(window.Handle());
  };
  BareScreen anchors_shown[2];
  for (int chosen = 0; chosen < 2; ++chosen) {
    choose_anchor(chosen);
    anchors_shown[chosen] = ScreenOf(window);
  }
  show_bare([&] { ShowWhole(bare, anchors_shown[1]); });
  Timings anchors;
  for (int i = 0; i < kAnchorChanges; ++i) {
    anchors.window.push_back(Milliseconds([&] { choose_anchor(i % 2); }));
    anchors.bare.push_back(Milliseconds([&] { show_bare([&] { ShowWhole(bare, anchors_shown[i % 2]); }); }));
  }
  const bool anchors_same = ShowSame(window, bare);

  NoView none;
  presenter::Session alone(none);
  alone.Start({});
  alone.Edited(Id::ToWidth, "1280");
  alone.Edited(Id::ToHeight, "1024");
  std::vector<double> loads_alone, anchors_alone;
  for (int i = 0; i < kLoads; ++i)
    loads_alone.push_back(Milliseconds([&] {
      alone.Load(folder);
      alone.Finish();
    }));
  alone.PickNodes({2});
  for (int i = 0; i < kAnchorChanges; ++i)
    anchors_alone.push_back(Milliseconds([&] { alone.Chosen(Id::Anchor, i % 2); }));
  fs::remove_all(temporary);
  if (!loads_same || !picks_same || !anchors_same) {
    std::fprintf(stderr, "the bare window did not show what the layout-file window showed\n");
    return 1;
  }

  std::printf("folder: %zu files, %zu rows; the panel's subtree: %zu rows\n", window.session().preview().files().size(),
              folder_shown.cells.size(), subtree_rows);
  Report("folder chosen -> table shown", loads);
  Report("row picked -> excerpt, pictures", picks);
  Report("anchor chosen -> table, tree shown", anchors);
  std::printf("the session alone, no window: folder loaded %.2f ms, subtree anchored %.2f ms\n", Median(loads_alone),
              Median(anchors_alone));
  return 0;
}
