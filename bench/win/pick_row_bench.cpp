// A row picked in the Win32 layout-file window until everything it changed is
// painted: the excerpt and the pictures «Было» and «Станет» (the file's scene,
// its 200 rectangles, the highlight, through their buffers). Measured against
// the same pick with the pictures hidden (their scene is still made, not
// painted), in the same run: the case of bench/qt/layout_window_bench.cpp.
//
// The file has the shape of the largest of a game's UI folder: a full-screen
// wrapper holding 100 panels, each with a caption, a texture and a text (1,404
// values). Timed with QueryPerformanceCounter, the two kinds alternating in
// rounds so that they share the machine's noise; the medians and their ratio
// are reported.
#include <windows.h>

#include <commctrl.h>
#include <objbase.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "layout/file_io.h"
#include "win/layout_window.h"
#include "win/text.h"
#include "win/window_font.h"
#include "win/x87_control.h"

namespace {

namespace fs = std::filesystem;

constexpr int kRounds = 10;
constexpr int kPicksPerRound = 20;
constexpr int kPanels = 100;

std::string LargestFile() {
  std::mt19937 random(150);
  const auto number = [&](unsigned below) { return std::to_string(random() % below); };
  std::string file = "<w>\r\n\t<main x=\"0\" y=\"0\" width=\"1024\" height=\"768\">\r\n";
  for (int i = 0; i < kPanels; ++i) {
    const std::string n = std::to_string(i);
    file += "\t\t<panel_" + n + " x=\"" + number(1000) + "\" y=\"" + number(740) + "\" width=\"" + number(400) +
            "\" height=\"" + number(300) + "\">\r\n\t\t\t<caption width=\"" + number(200) + "\" x=\"" + number(60) +
            "\" y=\"" + number(40) + "\" height=\"20\"/>\r\n" +
            "\t\t\t<texture x=\"0\" y=\"0\" width=\"64\" height=\"64\">ui_frame</texture>\r\n" +
            "\t\t\t<text x=\"5\" y=\"3\">ui_caption_" + n + "</text>\r\n\t\t</panel_" + n + ">\r\n";
  }
  return file + "\t</main>\r\n</w>\r\n";
}

double Median(std::vector<double> values) {
  std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main() {
  if (!win::SetExtendedPrecision()) return 1;
  const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX),
                                      ICC_STANDARD_CLASSES | ICC_LISTVIEW_CLASSES | ICC_PROGRESS_CLASS};
  InitCommonControlsEx(&controls);
  if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE))) return 1;
  win::LoadBundledFace(GetModuleHandleW(nullptr));

  const fs::path folder = fs::temp_directory_path() / ("pick_row_bench_" + std::to_string(GetCurrentProcessId()));
  fs::create_directories(folder);
  layout::WriteAtomically(folder / "ui_000.xml", LargestFile());

  win::LayoutWindow window(GetModuleHandleW(nullptr));
  win::SetControlText(window.Control(presenter::Id::ToWidth), u"1280");
  win::SetControlText(window.Control(presenter::Id::ToHeight), u"1024");
  SetWindowPos(window.Handle(), nullptr, 0, 0, 1400, 760, SWP_NOZORDER | SWP_NOMOVE);
  window.Show();
  win::SetControlText(window.Control(presenter::Id::Source), folder.u16string());
  SendMessageW(window.Control(presenter::Id::Source), WM_KEYDOWN, VK_RETURN, 1);
  window.session().Finish();
  MSG loaded{};
  while (PeekMessageW(&loaded, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&loaded);
  const HWND pictures[] = {window.pictures().Picture(scene::Version::Before).Handle(),
                           window.pictures().Picture(scene::Version::After).Handle()};
  const std::size_t elements = window.pictures().pictures().scene().Elements().size();

  LARGE_INTEGER frequency{};
  QueryPerformanceFrequency(&frequency);
  int row = 0;
  const auto pick = [&] {
    row = row == 0 ? 50 : 0;  // two panels of the file
    LARGE_INTEGER start{}, end{};
    QueryPerformanceCounter(&start);
    LVITEMW item{};
    item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    item.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageW(window.Control(presenter::Id::Rows), LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(&item));
    // The window reads the picks once the list has told them all.
    MSG message{};
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
    RedrawWindow(window.Handle(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    QueryPerformanceCounter(&end);
    return static_cast<double>(end.QuadPart - start.QuadPart) * 1e3 / static_cast<double>(frequency.QuadPart);
  };

  // What the pictures' presenter alone does for a pick: the file's scene and its textures.
  presenter::Pictures presenter(window.session().preview(), scene::DecodeDds);
  const auto show = [&] {
    row = row == 0 ? 50 : 0;
    LARGE_INTEGER start{}, end{};
    QueryPerformanceCounter(&start);
    presenter.Show(window.session().preview().RefAt(static_cast<std::size_t>(row)));
    QueryPerformanceCounter(&end);
    return static_cast<double>(end.QuadPart - start.QuadPart) * 1e3 / static_cast<double>(frequency.QuadPart);
  };

  std::vector<double> with_pictures, without_pictures, presenter_only;
  for (int round = 0; round < kRounds; ++round) {
    const bool shown = round % 2 == 0;
    for (const HWND picture : pictures) ShowWindow(picture, shown ? SW_SHOWNA : SW_HIDE);
    RedrawWindow(window.Handle(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    for (int i = 0; i < kPicksPerRound; ++i) (shown ? with_pictures : without_pictures).push_back(pick());
    for (int i = 0; i < kPicksPerRound / 2; ++i) presenter_only.push_back(show());
  }
  fs::remove_all(folder);
  if (elements != 1 + 2 * kPanels) {
    std::fprintf(stderr, "the pictures show %zu elements, not the file's %d\n", elements, 1 + 2 * kPanels);
    return 1;
  }

  const double shown = Median(with_pictures), hidden = Median(without_pictures);
  std::printf("row picked until painted, with the pictures:     median %7.2f ms  (%zu picks, %zu elements)\n", shown,
              with_pictures.size(), elements);
  std::printf("row picked until painted, the pictures hidden:   median %7.2f ms  (%zu picks)\n", hidden,
              without_pictures.size());
  std::printf("the pictures' presenter alone (scene, textures): median %7.2f ms  (%zu shows)\n", Median(presenter_only),
              presenter_only.size());
  std::printf("ratio with / without the pictures: %.2f\n", shown / hidden);
  return 0;
}
