// The Win32 layout-file window on a large mod's UI folder (150 files, about
// 26,000 values), each step timed until the window has painted what it
// changed, against the step's goal:
// - a folder chosen (typed and Enter) until the table shows its rows: 100 ms;
// - an anchor chosen for a node of the element tree, its subtree anchored
//   and the table and the tree updated: 16 ms, one frame.
// Timed with QueryPerformanceCounter; the medians and their ratio to the
// goal are printed (a ratio above 1 misses the goal).
#include <windows.h>

#include <commctrl.h>
#include <objbase.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "layout_folder.h"
#include "win/layout_window.h"
#include "win/text.h"
#include "win/window_font.h"
#include "win/x87_control.h"

namespace {

namespace fs = std::filesystem;
using presenter::Id;

constexpr int kLoads = 5;
constexpr int kAnchorChanges = 20;

double Median(std::vector<double> values) {
  std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2), values.end());
  return values[values.size() / 2];
}

class Stopwatch {
 public:
  Stopwatch() { QueryPerformanceFrequency(&frequency_); }
  template <class Step>
  double Milliseconds(Step&& step) const {
    LARGE_INTEGER start{}, end{};
    QueryPerformanceCounter(&start);
    step();
    QueryPerformanceCounter(&end);
    return static_cast<double>(end.QuadPart - start.QuadPart) * 1e3 / static_cast<double>(frequency_.QuadPart);
  }

 private:
  LARGE_INTEGER frequency_{};
};

// What the window was sent (the picks, the session's posted work) handled, and everything painted.
void Settle(HWND window) {
  MSG message{};
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
  RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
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

void Report(const char* step, const std::vector<double>& times, double goal) {
  const double median = Median(times);
  std::printf("%-52s median %8.2f ms  goal %5.0f ms  ratio %5.2f  (%zu runs)\n", step, median, goal, median / goal,
              times.size());
}

}  // namespace

int main() {
  if (!win::SetExtendedPrecision()) return 1;
  const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES | ICC_LISTVIEW_CLASSES |
                                                                        ICC_TREEVIEW_CLASSES | ICC_PROGRESS_CLASS};
  InitCommonControlsEx(&controls);
  if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE))) return 1;
  win::LoadBundledFace(GetModuleHandleW(nullptr));

  const fs::path folder = fs::temp_directory_path() / ("layout_window_bench_" + std::to_string(GetCurrentProcessId()));
  WriteLayoutFolder(folder);

  win::LayoutWindow window(GetModuleHandleW(nullptr));
  win::SetControlText(window.Control(Id::ToWidth), u"1280");
  win::SetControlText(window.Control(Id::ToHeight), u"1024");
  SetWindowPos(window.Handle(), nullptr, 0, 0, 1400, 900, SWP_NOZORDER | SWP_NOMOVE);
  window.Show();
  window.session().Finish();
  Settle(window.Handle());
  const Stopwatch stopwatch;

  std::vector<double> loads;
  for (int i = 0; i < kLoads; ++i) {
    win::SetControlText(window.Control(Id::Source), folder.u16string());
    loads.push_back(stopwatch.Milliseconds([&] {
      SendMessageW(window.Control(Id::Source), WM_KEYDOWN, VK_RETURN, 1);
      window.session().Finish();
      Settle(window.Handle());
    }));
  }
  const std::size_t rows = window.session().preview().RowCount();

  // A panel of the first file: its node, under the file's wrapper.
  HWND tree = window.Control(Id::Tree);
  const HTREEITEM file = TreeView_GetRoot(tree);
  const HTREEITEM wrapper = TreeView_GetChild(tree, file);
  const HTREEITEM main = wrapper == nullptr ? nullptr : TreeView_GetChild(tree, wrapper);
  const HTREEITEM panel = main == nullptr ? nullptr : TreeView_GetChild(tree, main);
  if (panel == nullptr) {
    std::fprintf(stderr, "the tree shows no panel under the file's wrapper\n");
    return 1;
  }
  TreeView_SelectItem(tree, panel);
  Settle(window.Handle());
  const std::size_t subtree_rows = window.session().preview().RowCount();

  std::vector<double> anchors, handlings;
  HWND anchor = window.Control(Id::Anchor);
  for (int i = 0; i < kAnchorChanges; ++i) {
    const int chosen = i % 2 == 0 ? 0 : 1;  // from the left, from the centre
    double handling = 0;
    anchors.push_back(stopwatch.Milliseconds([&] {
      handling = stopwatch.Milliseconds([&] {
        SendMessageW(anchor, CB_SETCURSEL, chosen, 0);
        SendMessageW(window.Handle(), WM_COMMAND,
                     MAKEWPARAM(win::LayoutWindow::ControlId(Id::Anchor), CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(anchor));
      });
      Settle(window.Handle());
    }));
    handlings.push_back(handling);
  }

  NoView none;
  presenter::Session alone(none);
  alone.Start({});
  alone.Edited(Id::ToWidth, "1280");
  alone.Edited(Id::ToHeight, "1024");
  std::vector<double> loads_alone, anchors_alone;
  for (int i = 0; i < kLoads; ++i)
    loads_alone.push_back(stopwatch.Milliseconds([&] {
      alone.Load(folder);
      alone.Finish();
    }));
  alone.PickNodes({2});
  for (int i = 0; i < kAnchorChanges; ++i)
    anchors_alone.push_back(stopwatch.Milliseconds([&] { alone.Chosen(Id::Anchor, i % 2); }));
  fs::remove_all(folder);

  std::printf("folder: %zu files, %zu rows; the panel's subtree: %zu rows\n", window.session().preview().files().size(),
              rows, subtree_rows);
  Report("folder chosen -> table shown", loads, 100);
  Report("anchor chosen for a subtree -> table and tree shown", anchors, 16);
  Report("  of which the choice handled, before painting", handlings, 16);
  Report("  the session alone, no window: folder loaded", loads_alone, 100);
  Report("  the session alone, no window: subtree anchored", anchors_alone, 16);
  return 0;
}
