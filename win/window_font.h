#pragma once

#include <windows.h>

#include <optional>
#include <string_view>

#include "win/handles.h"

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

  HFONT Handle() const { return font_.Get(); }
  // The text height in pixels (13 at 96 dpi with the bundled face).
  int TextHeight() const { return text_height_; }
  // The width of a single line of text in this font.
  int TextWidth(std::u16string_view text) const;

 private:
  OwnedFont font_;
  // Text is measured in a memory context that holds the font for the font's life.
  OwnedMemoryContext measuring_{CreateCompatibleDC(nullptr)};
  std::optional<Selected> selected_;
  int text_height_ = 0;
};

// The height of a line of text in a font, as an edit control spaces its lines.
int LineHeightOf(HFONT font);

// A length designed at 96 dots per inch, at another density.
inline int Scaled(int at96, UINT dots_per_inch) { return MulDiv(at96, static_cast<int>(dots_per_inch), 96); }

}  // namespace win
