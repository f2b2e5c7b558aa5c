#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/conversion.h"
#include "layout/settings.h"

// Where an element lies and where its anchor moves it: the one geometry that
// the anchors, the adapter, the learning and the pictures share.
namespace layout {

// How the game reads an element's `alignment`: with a 'c' in it, x and y are
// the element's centre. 'r' (right) and 'b' (bottom) are read as well, but
// the stock engines place only 'c': an element aligned by 'r' or 'b' stands
// at its x and y as one without alignment does, until an engine that places
// them is chosen.
enum class Alignment : std::uint8_t { None, Centre, Right, Bottom };
Alignment AlignmentNamed(std::string_view value);

// The stretch of one direction that an element covers, in the file's units
// from its parent's origin.
struct Span {
  core::Number start = 0, size = 0;
  core::Number Middle() const { return start + size / 2; }
  core::Number End() const { return start + size; }
};
// A span on the canvas as the pictures draw it and the windows' check
// compares it: a float holds any canvas position to a thousandth of a pixel,
// in a quarter of the room of a Span, and a file keeps one per element and
// direction twice.
struct Extent {
  float start = 0, size = 0;
  float End() const { return start + size; }
  // Whether it holds `inner`, allowed to stick out by `slack` at either end.
  bool Holds(const Extent& inner, float slack) const {
    return inner.start >= start - slack && inner.End() <= End() + slack;
  }
};

// As the stock engines place an element from its position and size along
// either direction.
Span SpanOf(Alignment alignment, core::Number position, core::Number size);

// Where a span on the canvas reaches one of its edges: it starts before the
// near edge (left or top), or starts or ends at the far edge (right or
// bottom) or beyond. What the game shows there is cut off, or hugs the edge
// where the wider screen puts something else.
struct EdgeReach {
  bool far_side;  // the right or bottom edge, else the left or top
  bool beyond;  // past the edge, not only at it
  Span span;
  core::Number canvas;  // the canvas side
  bool across = true;   // x and width, else y and height
  bool centred = false; // the position is the element's centre
};
std::optional<EdgeReach> EdgeReached(const Span& span, core::Number canvas);
// A position or length as the file would hold it: whole numbers without
// decimals, others with as many as they need.
std::string PlainText(core::Number number);
// The same of a canvas position held as a float, to the digits it holds.
std::string PlainText(float number);
// The values that reach the edge, in the file's own names and numbers:
// "x = -5", "x + width = 900 + 200 = 1100", "y + height/2 = 700 + 40 = 740".
std::string EdgeFormula(const EdgeReach& reach);

// One direction of an adaptation: the calculator's column that gives its
// lengths and coordinates under a conversion. The canvas side is the
// conversion's original width (a horizontal column) or height.
struct Axis {
  core::Conversion conversion;
  core::Column column;
  core::Number Side() const;
};
// The axis on which a length is multiplied by `factor` (the makers' own, as
// the learning fits it), with the calculator's centre: the column X or Y
// whose factor is 1 / `factor`.
Axis AxisOfFactor(core::Number factor, bool across, const Resolution& from);

// A position's new value by its anchor, with the calculator's arithmetic:
// from the left, or scaled as an offset inside its parent, the calculator's
// length; centred, the calculator's coordinate; from the right, the canvas
// less the calculator's length of the gap to its far edge; kept, as it is.
//
// The canvas centre is the calculator's, one convention for the whole
// engine: size / 2 − 1 (511 on the canvas 1024 wide, 383 on 768), the
// centre pixel's index counted from 0 the way the calculator's window
// computes its coordinate column, so that every centred value the engine
// writes or fits is the number the window shows for it.
//
// Throws core::FloatingPointOverflow.
core::Number Moved(Role role, core::Number position, const Axis& axis);
// A length: kept, or else the calculator's length.
core::Number Sized(Role role, core::Number length, const Axis& axis);

}  // namespace layout
