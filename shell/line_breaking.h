#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace shell {

// How wide a text is drawn, in the same units as the width it must fit.
using TextWidth = std::function<int(std::u16string_view text)>;

// The lines a label that wraps only at spaces shows: words join a line while it
// fits the width; a word wider than the width stands alone on its line, whole,
// and is cut where the label ends. A toolkit's own word wrap would break such a
// word inside ("1." over "235E004"). The spaces at a break belong to neither
// line; a run of spaces inside a line is kept.
std::vector<std::u16string> LinesBrokenAtSpaces(std::u16string_view text, const TextWidth& width_of, int width);

}  // namespace shell
