#pragma once

#include <map>
#include <string>

#include "layout/result.h"

namespace layout {

// What the engine made of each value, as one line a test compares:
// "path attribute" -> "role (rule) old->new" (or "role (rule) old" when
// unchanged, plus the note's name when there is one).
inline std::map<std::string, std::string> Seen(const FileResult& result) {
  std::map<std::string, std::string> seen;
  for (const Value& v : result.Values()) {
    std::string what = std::string(NameOf(v.role)) + " (" + std::string(NameOf(v.rule)) + ") " +
                       std::string(result.OldText(v));
    if (v.changed) what += "->" + std::string(result.NewText(v));
    if (v.note != Note::None) what += " (" + std::string(NameOf(v.note)) + ")";
    seen[std::string(result.PathOf(v)) + " " + std::string(NameOf(v.attribute))] = what;
  }
  return seen;
}

}  // namespace layout
