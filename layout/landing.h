#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "layout/element_tree.h"
#include "layout/placement.h"
#include "layout/result.h"
#include "layout/settings.h"

// Where the game puts each element of a file, before and after its
// adaptation: the one placement that the pictures and the check of windows
// kept whole share.
namespace layout {

// The canvas rectangle an element covers, in the file's units: its parents'
// positions added, an absent value read as 0, its `alignment` as the stock
// engines read it and as the settings' engine places it besides (OpenXRay:
// "r" at the canvas's right edge, "b" at its bottom), its sizes as that
// engine reads them on the screen it is seen on (OGSR: as_is="1" sizes in
// the screen's own pixels, auto_kx="1" widths scaled to its shape). A size
// may be negative.
struct Box {
  Extent across, down;
  // Whether the box holds `inner`, either allowed to stick out by `slack`.
  bool Holds(const Box& inner, float slack) const;
  float Area() const { return across.size * down.size; }
};

// An element's four geometry values (x, y, width, height), none where absent.
using Geometry = std::optional<core::Number>[4];

// Where an element with these values lands inside a parent whose box starts
// at `parent`'s start, seen on `screen`.
Box Landed(const Element& e, const Geometry& values, const Box& parent, const Settings& settings,
           const Resolution& screen);

// One element before and after.
struct Landing {
  Box before, after;
  // Its values in the result, the engine's insertions included:
  // [first_value, first_value + values).
  std::uint32_t first_value = 0, values = 0;
  bool in_texture = false;  // a <texture> or inside one: a rectangle in an image
};

// The landing of each element of an accepted result's tree, in its order,
// seen before on `before` and after on `after`. `landings` keeps its buffer
// from file to file.
void LandingsOf(const FileResult& result, const Settings& settings, const Resolution& before, const Resolution& after,
                std::vector<Landing>& landings);

// Each element's box as the file has it, before any value is decided, on
// the screen it was made for.
void BoxesOf(const ElementTree& tree, const Settings& settings, std::vector<Box>& boxes);

}  // namespace layout
