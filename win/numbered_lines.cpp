#include "win/numbered_lines.h"

#include <optional>
#include <utility>

#include "win/control_states.h"

namespace win {

void ShowNumberedLines(HWND edit, std::span<const NumberedLine> lines) {
  constexpr std::size_t kNumberWidth = 6;
  std::u16string text;
  std::optional<std::pair<std::size_t, std::size_t>> mark;
  for (const NumberedLine& line : lines) {
    if (!text.empty()) text += u"\r\n";
    if (line.number.size() < kNumberWidth) text.append(kNumberWidth - line.number.size(), u' ');
    text += line.number + u"  ";
    if (!mark && line.mark_size > 0)
      mark = {text.size() + line.mark_begin, text.size() + line.mark_begin + line.mark_size};
    text += line.text;
  }
  SetTextIfNew(edit, text);
  const auto [begin, end] = mark.value_or(std::pair<std::size_t, std::size_t>{0, 0});
  SendMessageW(edit, EM_SETSEL, begin, end);
  SendMessageW(edit, EM_SCROLLCARET, 0, 0);
}

}  // namespace win
