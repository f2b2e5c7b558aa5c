#pragma once

#include <windows.h>

#include <string_view>

namespace win {

// Registers the Tahoma-metric face that travels in the program's resources,
// for this process only, so that text measures the same on every machine.
// Returns false when the resource is missing or refused; the windows then ask
// for the system's "Tahoma" and scale themselves to its text height.
bool LoadBundledFace(HINSTANCE instance);

// The font of every control: "Tahoma" 8 pt, regular, at a screen density.
class WindowFont {
 public:
  explicit WindowFont(UINT dots_per_inch);
  ~WindowFont();
  WindowFont(const WindowFont&) = delete;
  WindowFont& operator=(const WindowFont&) = delete;

  HFONT Handle() const { return font_; }
  // The text height in pixels (13 at 96 dpi with the bundled face).
  int TextHeight() const { return text_height_; }
  // The width of a single line of text in this font.
  int TextWidth(std::u16string_view text) const;

 private:
  HFONT font_;
  // Text is measured in a memory context that holds the font for the font's
  // life: a screen context would be fetched and released for every text, and
  // under Wine each of those is a call to its server.
  HDC measuring_ = CreateCompatibleDC(nullptr);
  HGDIOBJ unselected_ = nullptr;
  int text_height_ = 0;
};

}  // namespace win
