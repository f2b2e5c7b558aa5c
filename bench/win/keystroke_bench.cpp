// A keystroke in the original-width field of the Win32 main window, until its
// twelve ratio and result texts are on the screen, against a bare Win32 window
// that sets the same twelve texts with SetWindowTextW and paints them: the
// same work with nothing of the program's own. Both run in one process, in
// alternating rounds, so that they share the machine's noise; the medians and
// their ratio are printed.
//
// The keystroke selects the field's whole text and types 7 or 1, in turn:
// completion gives 720 or 1024, so every keystroke changes the entry and runs
// the calculation. "Set" is the keystroke (the bare window: the twelve
// SetWindowTextW calls); "shown" also handles what that queued, as the message
// loop would, and paints the window, as the user sees it.
//
// Google Benchmark has no mingw package: each step is timed with
// QueryPerformanceCounter.
#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "core/window_model.h"
#include "shell/form3_layout.h"
#include "win/Unit3.h"
#include "win/text.h"
#include "win/window_font.h"
#include "win/x87_control.h"

namespace {

constexpr int kRounds = 20;
constexpr int kStepsPerRound = 50;

// The four ratio labels and the eight result fields.
constexpr std::array kShownFields = {
    core::Field::Label13, core::Field::Label14, core::Field::Label15, core::Field::Label17,
    core::Field::Edit12,  core::Field::Edit13,  core::Field::Edit14,  core::Field::Edit18,
    core::Field::Edit20,  core::Field::Edit21,  core::Field::Edit22,  core::Field::Edit19};
using ShownTexts = std::array<std::u16string, kShownFields.size()>;

double Median(std::vector<double> values) {
  std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2), values.end());
  return values[values.size() / 2];
}

double Microseconds(const std::function<void()>& step) {
  LARGE_INTEGER frequency{};
  LARGE_INTEGER start{};
  LARGE_INTEGER end{};
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&start);
  step();
  QueryPerformanceCounter(&end);
  return static_cast<double>(end.QuadPart - start.QuadPart) * 1e6 / static_cast<double>(frequency.QuadPart);
}

void HandleQueue() {
  MSG message{};
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

// The bare window: the twelve controls of the shown fields, at their places,
// of their kinds, in the same font, on a plain window class.
class BareWindow {
 public:
  BareWindow(HINSTANCE instance, HFONT font) {
    WNDCLASSEXW window_class{};
    window_class.cbSize = sizeof window_class;
    window_class.lpfnWndProc = DefWindowProcW;
    window_class.hInstance = instance;
    window_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    window_class.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    window_class.lpszClassName = L"bare_texts";
    RegisterClassExW(&window_class);
    window_ = CreateWindowExW(0, L"bare_texts", L"bare_texts", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU, 0, 0,
                              360, 360, nullptr, nullptr, instance, nullptr);
    for (std::size_t i = 0; i < kShownFields.size(); ++i) {
      const shell::ControlDef& def = shell::ControlOf(kShownFields[i]);
      const bool label = def.kind == shell::ControlKind::Label;
      controls_[i] = CreateWindowExW(label ? 0 : WS_EX_CLIENTEDGE, label ? L"STATIC" : L"EDIT", L"0",
                                     WS_CHILD | WS_VISIBLE | (label ? SS_CENTER : ES_CENTER | ES_READONLY),
                                     def.rect.left, def.rect.top, def.rect.width, def.rect.height, window_, nullptr,
                                     instance, nullptr);
      SendMessageW(controls_[i], WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    }
  }
  ~BareWindow() { DestroyWindow(window_); }
  BareWindow(const BareWindow&) = delete;
  BareWindow& operator=(const BareWindow&) = delete;

  HWND Handle() const { return window_; }
  void SetTexts(const ShownTexts& texts) const {
    for (std::size_t i = 0; i < texts.size(); ++i) SetWindowTextW(controls_[i], win::Wide(texts[i]));
  }

 private:
  HWND window_ = nullptr;
  std::array<HWND, kShownFields.size()> controls_{};
};

struct Samples {
  std::vector<double> set, shown;
};

void Report(const Samples& program, const Samples& bare) {
  const double program_set = Median(program.set);
  const double bare_set = Median(bare.set);
  const double program_shown = Median(program.shown);
  const double bare_shown = Median(bare.shown);
  std::printf("  set:   program %8.1f us, bare window %8.1f us, ratio %.3f\n", program_set, bare_set,
              program_set / bare_set);
  std::printf("  shown: program %8.1f us, bare window %8.1f us, ratio %.3f  (%zu steps each)\n", program_shown,
              bare_shown, program_shown / bare_shown, program.shown.size());
}

}  // namespace

int main() {
  if (!win::SetExtendedPrecision()) return 1;
  const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  win::LoadBundledFace(instance);

  TForm3 form(instance, {[](HWND, std::u16string_view) {}, [](HWND, std::u16string_view) {}, [] { return u'.'; }});
  const HWND field = form.Control("ComboBox2");
  const auto type = [&](bool seven) {
    SendMessageW(field, CB_SETEDITSEL, 0, MAKELPARAM(0, -1));
    SendMessageW(field, WM_CHAR, seven ? u'7' : u'1', 1);
  };
  const auto shown_texts = [&] {
    ShownTexts texts;
    for (std::size_t i = 0; i < kShownFields.size(); ++i) texts[i] = form.ReadText(kShownFields[i]);
    return texts;
  };
  // The texts each keystroke leaves, which the bare window sets in its turn.
  type(true);
  const ShownTexts after_seven = shown_texts();
  type(false);
  const ShownTexts after_one = shown_texts();
  std::size_t differing = 0;
  for (std::size_t i = 0; i < kShownFields.size(); ++i) differing += after_seven[i] != after_one[i] ? 1 : 0;

  const win::WindowFont font(GetDpiForWindow(form.Handle()));
  const BareWindow bare(instance, font.Handle());
  form.Show(SW_SHOWNOACTIVATE);
  ShowWindow(bare.Handle(), SW_SHOWNOACTIVATE);
  HandleQueue();

  Samples program;
  Samples bare_samples;
  bool seven = true;
  bool last_typed_seven = false;
  for (int round = 0; round < kRounds; ++round) {
    for (int i = 0; i < kStepsPerRound; ++i, seven = !seven) {
      last_typed_seven = seven;
      program.set.push_back(Microseconds([&] { type(seven); }));
      program.shown.push_back(Microseconds([&] {
        HandleQueue();
        UpdateWindow(form.Handle());
      }));
    }
    for (int i = 0; i < kStepsPerRound; ++i, seven = !seven) {
      const ShownTexts& texts = seven ? after_seven : after_one;
      bare_samples.set.push_back(Microseconds([&] { bare.SetTexts(texts); }));
      bare_samples.shown.push_back(Microseconds([&] {
        HandleQueue();
        UpdateWindow(bare.Handle());
      }));
    }
  }
  // Every keystroke must have run the calculation: the texts follow the last one.
  if (shown_texts() != (last_typed_seven ? after_seven : after_one)) {
    std::fputs("the keystrokes did not reach the calculation\n", stderr);
    return 1;
  }
  // "shown" figures are each step's set and paint together.
  for (Samples* samples : {&program, &bare_samples})
    for (std::size_t i = 0; i < samples->shown.size(); ++i) samples->shown[i] += samples->set[i];

  std::printf("keystroke in the original-width field (1024 <-> 720, %zu of the 12 texts change) against a bare\n"
              "window setting the same 12 texts with SetWindowTextW, medians:\n",
              differing);
  Report(program, bare_samples);
  return 0;
}
