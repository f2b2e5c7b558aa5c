#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "layout/anchors.h"
#include "layout/element_tree.h"
#include "layout/settings.h"
#include "layout/stock_pair.h"

namespace layout {

// What the makers' widescreen file says about one value of a file.
struct Learned {
  Role role;
  Rule rule;                     // StockValue or StockChange
  std::string_view makers_text;  // for StockValue: their number, as they wrote it
  bool moves_zero = false;       // the makers moved this 0: a 0 moves by the anchor
};

// The length factors the adaptation applies across and down (0.8 for
// 1024x768 to 1280x768 across).
struct Factors {
  core::Number across = 1, down = 1;
};

// Learns from the makers' pair for each attribute of `file` (by index in its
// attributes), matching elements by path and occurrence. Where the target
// has the pair's own factor and the file's value is the stock base's, the
// makers' value is taken; otherwise, where the makers' change for that value
// fits an anchor (kept, scaled, from the right, centred), the anchor is
// learned and applied at the target's factor; what fits no anchor is left to
// the rules (no entry). `anchors` are the rules' anchors for the file's
// elements: among anchors that fit equally, the rules' one is taken.
// The views in the result point into `pair.widescreen`.
// The factor most widths the makers changed in these pairs follow; 0 when
// they changed none.
core::Number MakersFactor(const std::vector<StockMatch>& pairs);

std::vector<std::optional<Learned>> LearnFromPair(const ElementTree& file, const std::vector<Anchoring>& anchors,
                                                  const StockMatch& pair, const Settings& settings,
                                                  Factors target);

}  // namespace layout
