#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "layout/landing.h"
#include "layout/settings.h"

// Windows on the screen: a picture drawn under other elements (a panel's
// background, a button's frame) and what lies on it. A modder moves a window
// as one piece; anchored one by one, each by where it lies, a window's parts
// come apart.
namespace layout {

// How far, in the file's units, a part may stick out of its window and a
// window still look whole: the pictures' own borders, and rounding.
inline constexpr float kWindowSlack = 4;

// A file's windows, read from the file as it was made.
struct Windows {
  // An element that lies on the panels as one picture (see `panels`).
  static constexpr std::uint32_t kPanels = Element::kNone - 1;
  // By element: the picture it lies on, kPanels, or Element::kNone. A
  // picture is an element that draws a texture, placed on the canvas itself
  // (not an offset inside another) and not covering the whole canvas; an
  // element lies on the smallest such picture drawn before it that holds its
  // box, else, drawn after the first panel, on the panels.
  std::vector<std::uint32_t> background;
  // By element on no window: the full-screen picture drawn under it, or
  // Element::kNone. The screen's own picture is no window to the rules,
  // which anchor what lies on it by where it lies; the makers' anchors,
  // learned at one shape and applied at another, keep it with its parts.
  std::vector<std::uint32_t> screen;
  // Pictures from the top of the canvas to its bottom, each a quarter of its
  // width or more, that side by side fill it from edge to edge (an
  // inventory's two halves): one screen's picture in panels, left to right.
  std::vector<std::uint32_t> panels;
};

// Finds the windows among the elements whose positions are places on the
// canvas (`on_canvas`, by element), from their boxes as the file has them.
void FindWindows(const ElementTree& tree, std::span<const Box> boxes, const std::vector<bool>& on_canvas,
                 const Resolution& canvas, Windows& windows);

// The picture that stands for an element's window: the picture it lies on,
// or the first panel for the panels.
std::uint32_t WindowPicture(const Windows& windows, std::uint32_t element);

// The windows that the adaptation has taken apart, from each element's
// landing before and after.
void TearsOf(const Windows& windows, std::span<const Landing> landings, std::span<const Value> values,
             std::vector<Tear>& tears);

}  // namespace layout
