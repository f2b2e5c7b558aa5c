// One keystroke through the Win32 main window against the same recalculation on
// the in-memory window, in the same run: the case of bench/qt/keystroke_bench.cpp.
//
// A keystroke through the controls is: WM_CHAR to the new-width drop-down over
// its selected text, completion from its list ("1" gives 1024, "7" gives 720,
// so every keystroke changes the entry and runs calc), calc with its four
// ratios and eight results, and their texts held by the window. The "and
// paint" figure also handles what the keystroke queued, as the message loop
// would (the held texts handed to the controls), and paints the shown window
// after each keystroke.
//
// Google Benchmark has no mingw package: each keystroke is timed with
// QueryPerformanceCounter, the two kinds alternate in rounds so that they share
// the machine's noise, and the medians and their ratio are reported. Under
// Wine most window calls are requests to its server, whose cost depends on
// how busy the machine is; the median of one such request (GetPropW) is
// reported beside them to say how many a keystroke amounts to.
#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "core/calculation.h"
#include "core/startup.h"
#include "win/Unit3.h"
#include "win/window_font.h"
#include "win/x87_control.h"
#include "testing/memory_fields.h"

namespace {

constexpr int kRounds = 20;
constexpr int kKeystrokesPerRound = 100;

double Median(std::vector<double> values) {
  std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2), values.end());
  return values[values.size() / 2];
}

class Timer {
 public:
  Timer() { QueryPerformanceFrequency(&frequency_); }
  // Microseconds that one call of step takes, once per call.
  void Time(const std::function<void(bool)>& step, bool one, std::vector<double>& samples) const {
    LARGE_INTEGER start{};
    LARGE_INTEGER end{};
    QueryPerformanceCounter(&start);
    step(one);
    QueryPerformanceCounter(&end);
    samples.push_back(static_cast<double>(end.QuadPart - start.QuadPart) * 1e6 /
                      static_cast<double>(frequency_.QuadPart));
  }

 private:
  LARGE_INTEGER frequency_{};
};

}  // namespace

int main() {
  if (!win::SetExtendedPrecision()) return 1;
  const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  win::LoadBundledFace(GetModuleHandleW(nullptr));

  TForm3 form(GetModuleHandleW(nullptr), {[](HWND, std::u16string_view) {}, [](HWND, std::u16string_view) {},
                                          [] { return u'.'; }});
  HWND combo = form.Control("ComboBox3");
  const std::function<void(bool)> through_controls = [&](bool one) {
    SendMessageW(combo, CB_SETEDITSEL, 0, MAKELPARAM(0, -1));
    SendMessageW(combo, WM_CHAR, one ? u'1' : u'7', 1);
  };
  const std::function<void(bool)> and_paint = [&](bool one) {
    through_controls(one);
    MSG message{};
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
    UpdateWindow(form.Handle());
  };
  core::MemoryFields fields;
  core::FormCreate(fields);
  const std::function<void(bool)> core_only = [&](bool one) {
    fields.SetUserText(core::Field::ComboBox3, one ? u"1024" : u"720");
    core::calc(fields, u'.');
  };

  const std::function<void(bool)> server_request = [&](bool) { GetPropW(form.Handle(), L"coordcalc"); };

  const Timer timer;
  std::vector<double> window_samples;
  std::vector<double> paint_samples;
  std::vector<double> core_samples;
  std::vector<double> server_samples;
  for (int round = 0; round < kRounds; ++round) {
    const bool painting = round >= kRounds / 2;
    if (painting && !IsWindowVisible(form.Handle())) form.Show(SW_SHOWNOACTIVATE);
    for (int i = 0; i < kKeystrokesPerRound; ++i)
      timer.Time(painting ? and_paint : through_controls, i % 2 == 0, painting ? paint_samples : window_samples);
    for (int i = 0; i < kKeystrokesPerRound; ++i) timer.Time(core_only, i % 2 == 0, core_samples);
    for (int i = 0; i < kKeystrokesPerRound; ++i) timer.Time(server_request, true, server_samples);
  }
  // Every keystroke must have run calc: the width factor follows the last one.
  if (form.ReadText(core::Field::ComboBox3) != u"720" || form.ReadText(core::Field::Label14) != u"0.703") {
    std::fputs("the keystrokes did not reach calc\n", stderr);
    return 1;
  }

  const double window = Median(window_samples);
  const double paint = Median(paint_samples);
  const double baseline = Median(core_samples);
  const double server = Median(server_samples);
  std::printf("keystroke through the Win32 controls:      median %8.2f us  (%zu keystrokes)\n", window,
              window_samples.size());
  std::printf("keystroke through the controls and paint:  median %8.2f us  (%zu keystrokes)\n", paint,
              paint_samples.size());
  std::printf("same change on the in-memory window:       median %8.2f us  (%zu changes)\n", baseline,
              core_samples.size());
  std::printf("one request to wine's server (GetPropW):   median %8.2f us  (%zu requests)\n", server,
              server_samples.size());
  std::printf("ratio controls / in-memory: %.1f; controls and paint / in-memory: %.1f\n", window / baseline,
              paint / baseline);
  std::printf("a keystroke through the controls costs %.1f server requests\n", window / server);
  return 0;
}
