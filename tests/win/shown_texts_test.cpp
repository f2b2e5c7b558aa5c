// The ratio and result texts a keystroke changes reach the screen: every
// changed field is painted with its new text at the window's next paint, and
// a field whose text stays is not drawn again.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "window_fixture.h"

namespace {

constexpr COLORREF kScribble = RGB(255, 0, 255);

// The pixels a control shows in its client area, as 32-bit colours.
std::vector<DWORD> Pixels(HWND control) {
  RECT client{};
  GetClientRect(control, &client);
  const int width = client.right;
  const int height = client.bottom;
  BITMAPINFO info{};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  const HDC screen = GetDC(control);
  const HDC memory = CreateCompatibleDC(screen);
  const HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  const HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, width, height, screen, 0, 0, SRCCOPY);
  GdiFlush();
  const auto* first = static_cast<const DWORD*>(bits);
  std::vector<DWORD> pixels(first, first + static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(control, screen);
  return pixels;
}

// Paints over a control's client area behind its back: only a repaint of the
// control removes the colour.
void Scribble(HWND control) {
  RECT client{};
  GetClientRect(control, &client);
  const HDC dc = GetDC(control);
  const HBRUSH brush = CreateSolidBrush(kScribble);
  FillRect(dc, &client, brush);
  DeleteObject(brush);
  ReleaseDC(control, dc);
}

// What a full repaint of the control draws now.
std::vector<DWORD> Repainted(HWND control) {
  RedrawWindow(control, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  return Pixels(control);
}

class ShownTextsTest : public WindowTest {
 protected:
  void SetUp() override {
    form.Show(SW_SHOWNOACTIVATE);
    Pump();
    for (const auto* names : {&kRatios, &kLengths, &kCoordinates})
      for (std::string_view name : *names) fields.push_back(name);
  }

  std::vector<std::string_view> fields;  // the ratio and result fields
};

// 1024 to 720: the width factor, its lengths and coordinates change; the
// height's do not.
TEST_F(ShownTextsTest, EveryChangedTextIsPaintedAndNoOtherField) {
  const std::vector<std::u16string> before = Texts(fields);
  for (std::string_view name : fields) Scribble(Control(name));

  TypeOver("ComboBox3", u"7");
  Pump();
  UpdateWindow(form.Handle());

  const std::vector<std::u16string> after = Texts(fields);
  bool some_changed = false;
  bool some_kept = false;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    SCOPED_TRACE(fields[i]);
    HWND control = Control(fields[i]);
    const std::vector<DWORD> shown = Pixels(control);
    if (after[i] != before[i]) {
      some_changed = true;
      EXPECT_EQ(shown, Repainted(control)) << "not painted with its new text";
    } else {
      some_kept = true;
      EXPECT_EQ(shown, std::vector<DWORD>(shown.size(), kScribble)) << "drawn again with the same text";
    }
  }
  EXPECT_TRUE(some_changed);
  EXPECT_TRUE(some_kept);
}

// Of two keystrokes before the window paints the last texts are shown, and a
// calculation that writes the texts already shown draws nothing.
TEST_F(ShownTextsTest, TheLastOfSeveralKeystrokesIsShown) {
  const std::vector<std::u16string> first = Texts(fields);
  TypeOver("ComboBox3", u"7");   // 720
  TypeOver("ComboBox3", u"13");  // 1366
  const std::vector<std::u16string> last = Texts(fields);
  ASSERT_NE(last, first);
  Pump();
  UpdateWindow(form.Handle());
  for (std::string_view name : fields) {
    SCOPED_TRACE(name);
    const std::vector<DWORD> shown = Pixels(Control(name));
    EXPECT_EQ(shown, Repainted(Control(name)));
  }

  for (std::string_view name : fields) Scribble(Control(name));
  form.calc(nullptr);  // the same texts again
  Pump();
  UpdateWindow(form.Handle());
  EXPECT_EQ(Texts(fields), last);
  for (std::string_view name : fields) {
    SCOPED_TRACE(name);
    const std::vector<DWORD> shown = Pixels(Control(name));
    EXPECT_EQ(std::count(shown.begin(), shown.end(), kScribble), std::ssize(shown)) << "a pixel was drawn again";
  }
}

// What the user selects and copies from a result field is its new text as
// soon as the keystroke is handled.
TEST_F(ShownTextsTest, AResultFieldHoldsItsNewText) {
  const std::u16string before = Text("Edit20");
  TypeOver("ComboBox3", u"7");
  HWND field = Control("Edit20");
  const std::u16string text = Text("Edit20");
  ASSERT_NE(text, before);

  wchar_t line[32] = {};
  line[0] = static_cast<wchar_t>(std::size(line));
  const auto copied = static_cast<std::size_t>(SendMessageW(field, EM_GETLINE, 0, reinterpret_cast<LPARAM>(line)));
  EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(line), copied), text);
}

// The window's first paint shows the first calculation's results.
using FirstShowingTest = WindowTest;
TEST_F(FirstShowingTest, TheFirstPaintShowsTheResults) {
  ShowWindow(form.Handle(), SW_SHOWNOACTIVATE);
  UpdateWindow(form.Handle());
  std::vector<std::vector<DWORD>> first;
  for (std::string_view name : kCoordinates) first.push_back(Pixels(Control(name)));
  Pump();
  for (std::size_t i = 0; i < kCoordinates.size(); ++i) {
    SCOPED_TRACE(kCoordinates[i]);
    EXPECT_EQ(first[i], Repainted(Control(kCoordinates[i])));
  }
}

}  // namespace
