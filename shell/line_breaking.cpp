/*
 * Wraps text greedily, measuring the whole candidate line each time rather than adding up word
 * widths.
 */
#include "shell/line_breaking.h"

namespace shell {
namespace {

void DropTrailingSpaces(std::u16string& line) {
  while (!line.empty() && line.back() == u' ') line.pop_back();
}

}  // namespace

std::vector<std::u16string> LinesBrokenAtSpaces(std::u16string_view text, const TextWidth& width_of, int width) {
  std::vector<std::u16string> lines;
  std::u16string line;
  bool at_line_start = true;
  // Splitting at every single space keeps runs of spaces as empty words.
  std::size_t begin = 0;
  for (;;) {
    const std::size_t end = std::min(text.find(u' ', begin), text.size());
    const std::u16string_view word = text.substr(begin, end - begin);
    if (at_line_start) {
      // Empty words at the start of a later line are spaces from the break and vanish; on the
      // first line they keep the text's leading spaces.
      if (!word.empty() || lines.empty()) {
        line.assign(word);
        at_line_start = false;
      }
    } else {
      std::u16string longer = line + u' ';
      longer.append(word);
      if (width_of(longer) <= width) {
        line = std::move(longer);
      } else {
        DropTrailingSpaces(line);
        lines.push_back(std::move(line));
        line.assign(word);
        // Breaking on an empty word leaves the new line unstarted, so further spaces are swallowed
        // until a word arrives.
        at_line_start = word.empty();
      }
    }
    if (end == text.size()) break;
    begin = end + 1;
  }
  lines.push_back(std::move(line));
  return lines;
}

}  // namespace shell
