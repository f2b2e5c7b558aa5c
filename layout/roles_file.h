#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "layout/settings.h"

// Anchors a user sets by hand, kept in a text file: one "[FILE:]PATH=ANCHOR"
// a line, blank lines and lines starting with '#' skipped. The command line
// reads it (--roles) and the layout-file window reads and writes it, so that
// both adapt the same files the same way.
namespace layout {

// The anchors in a roles file's text; on a bad line, what is wrong with it,
// with its 1-based number, in `problem` (and the anchors before it).
struct ReadRoles {
  std::vector<Override> overrides;
  std::size_t bad_line = 0;  // 0 when every line was read
  std::string bad_text;
};
ReadRoles RolesFromText(std::string_view text);

// A roles file's text for these anchors, with a comment line first.
std::string RolesText(std::span<const Override> overrides);

}  // namespace layout
