#pragma once

#include <array>
#include <string>
#include <string_view>

#include "shell/geometry.h"

namespace shell {

inline constexpr std::u16string_view kForm4Caption = u"О программе";
// Client area and the text box in it, in pixels at 96 dpi (text height 13 px):
// 2 pixels free at the sides, 4 above and below.
inline constexpr Size kForm4ClientSize{546, 677};
inline constexpr Rect kMemo1Rect{2, 4, 542, 669};

// The About window's 51 lines. Trailing spaces and runs of spaces inside lines
// are part of the text.
extern const std::array<std::u16string_view, 51> kAboutLines;

// The lines joined by line_break (Qt takes "\n", a Win32 edit box "\r\n").
std::u16string AboutText(std::u16string_view line_break);

}  // namespace shell
