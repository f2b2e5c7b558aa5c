/*
 * Reads and writes the text form of hand-set anchors, one a line. Reading stops at the first line
 * that OverrideNamed does not accept and keeps the anchors before it.
 */
#include "layout/roles_file.h"

#include <algorithm>

namespace layout {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string_view Trimmed(std::string_view line) {
  while (!line.empty() && IsBlank(line.back())) line.remove_suffix(1);
  while (!line.empty() && IsBlank(line.front())) line.remove_prefix(1);
  return line;
}

}  // namespace

ReadRoles RolesFromText(std::string_view text) {
  ReadRoles read;
  std::size_t number = 0;
  while (!text.empty()) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    const std::string_view line = Trimmed(text.substr(0, end));
    // Without a final line feed, end is the text's size, and taking off one more would be
    // undefined.
    text.remove_prefix(std::min(end + 1, text.size()));
    // Blank and comment lines count too, so that bad_line matches the line in the user's file.
    ++number;
    if (line.empty() || line.front() == '#') continue;
    const std::optional<Override> given = OverrideNamed(line);
    if (!given) {
      read.bad_line = number;
      read.bad_text = line;
      return read;
    }
    read.overrides.push_back(*given);
  }
  return read;
}

std::string RolesText(std::span<const Override> overrides) {
  std::string text = "# coordcalc anchors: [FILE:]PATH=left|centre|right|scaled|kept\n";
  for (const Override& given : overrides) (text += TextOf(given)) += '\n';
  return text;
}

}  // namespace layout
