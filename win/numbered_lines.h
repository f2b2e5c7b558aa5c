#pragma once

#include <windows.h>

#include <cstddef>
#include <span>
#include <string>

namespace win {

// A line after its number; `mark_size` units from `mark_begin` of its text
// stand out (none when 0). UTF-16 throughout.
struct NumberedLine {
  std::u16string number;
  std::u16string text;
  std::size_t mark_begin = 0, mark_size = 0;
};

// Shows the lines in a multi-line edit, their numbers right-aligned in a
// column; the first marked span is selected and scrolled into view (an edit
// with ES_NOHIDESEL keeps showing it without the focus).
void ShowNumberedLines(HWND edit, std::span<const NumberedLine> lines);

}  // namespace win
