#include "layout/self_check.h"

namespace layout {
namespace {

bool IsNumberByte(char c) { return (c >= '0' && c <= '9') || c == '-' || c == '.'; }

// Moves past a run of number characters; false when there is none.
bool SkipNumber(std::string_view text, std::size_t& pos) {
  const std::size_t start = pos;
  while (pos < text.size() && IsNumberByte(text[pos])) ++pos;
  return pos > start;
}

}  // namespace

bool SameOutsideChangedNumbers(std::string_view input, std::string_view output, std::span<const Value> values) {
  std::size_t in = 0;
  std::size_t out = 0;
  for (const Value& v : values) {
    if (!v.changed) continue;
    if (v.offset < in || v.offset > input.size()) return false;
    const std::size_t gap = v.offset - in;
    if (output.substr(out, gap) != input.substr(in, gap)) return false;
    in += gap;
    out += gap;
    if (!SkipNumber(input, in) || !SkipNumber(output, out)) return false;
  }
  return input.substr(in) == output.substr(out);
}

}  // namespace layout
