/*
 * Computes where an element lies along one direction, whether it reaches a canvas edge, and where
 * an anchor moves it. SpanOf yields the span that EdgeReached tests and EdgeFormula spells out in
 * the file's terms. Separately, an Axis, such as AxisOfFactor builds, carries the conversion and
 * column with which Moved and Sized ask the calculator for new values.
 */
#include "layout/placement.h"

#include <cstdio>

namespace layout {

// The order of the tests is the precedence: "rc" is Centre and "rb" is Right. Only lower-case
// letters count.
Alignment AlignmentNamed(std::string_view value) {
  if (value.find('c') != std::string_view::npos) return Alignment::Centre;
  if (value.find('r') != std::string_view::npos) return Alignment::Right;
  if (value.find('b') != std::string_view::npos) return Alignment::Bottom;
  return Alignment::None;
}

Span SpanOf(Alignment alignment, core::Number position, core::Number size) {
  if (alignment == Alignment::Centre) return {position - size / 2, size};
  return {position, size};
}

std::optional<EdgeReach> EdgeReached(const Span& span, core::Number canvas) {
  // The near edge is tested first, so a span that sticks out at both ends is reported at the near
  // one.
  if (span.start < 0) return EdgeReach{false, true, span, canvas};
  if (span.start >= canvas) return EdgeReach{true, true, span, canvas};
  // On a canvas of 1024, 900 + 124 only touches the edge, while 900 + 200 is beyond it.
  if (span.End() >= canvas) return EdgeReach{true, span.End() > canvas, span, canvas};
  return std::nullopt;
}

std::string PlainText(float number) {
  char text[32];
  std::snprintf(text, sizeof text, "%.7g", static_cast<double>(number));
  return text;
}

std::string PlainText(core::Number number) {
  char text[48];
  std::snprintf(text, sizeof text, "%.10Lg", number);
  return text;
}

std::string EdgeFormula(const EdgeReach& reach) {
  const std::string position = reach.across ? "x" : "y";
  const std::string size = std::string(reach.across ? "width" : "height") + (reach.centred ? "/2" : "");
  // The span holds the start, so a centred position is recovered from it: start 660 with size 80
  // gives back 700.
  const core::Number at = reach.centred ? reach.span.Middle() : reach.span.start;
  const core::Number half = reach.centred ? reach.span.size / 2 : reach.span.size;
  // Only the position is to blame when the element starts past an edge.
  if (!reach.far_side || reach.span.start >= reach.canvas) {
    if (!reach.centred) return position + " = " + PlainText(at);
    return position + " - " + size + " = " + PlainText(at) + " - " + PlainText(half) + " = " + PlainText(reach.span.start);
  }
  return position + " + " + size + " = " + PlainText(at) + " + " + PlainText(half) + " = " + PlainText(reach.span.End());
}

core::Number Axis::Side() const {
  const bool across = column == core::Column::X || column == core::Column::XofY;
  return across ? conversion.width : conversion.height;
}

Axis AxisOfFactor(core::Number factor, bool across, const Resolution& from) {
  // The conversion holds the inverse: lengths multiplied by 0.8 need 1.25 here.
  const core::Number inverse = 1 / factor;
  return {{from.width, from.height, inverse, inverse}, across ? core::Column::X : core::Column::Y};
}

core::Number Moved(Role role, core::Number position, const Axis& axis) {
  switch (role) {
    case Role::Left:
    case Role::Scaled:
      return core::Result(axis.conversion, core::Row::Length, axis.column, position);
    case Role::Centre:
      return core::Result(axis.conversion, core::Row::Coordinate, axis.column, position);
    case Role::Right: {
      const core::Number side = axis.Side();
      // The gap to the far edge is scaled, not the position: on 1024 at a factor of 0.8, position
      // 924 has a gap of 100, which becomes 80 and gives 944.
      return side - core::Result(axis.conversion, core::Row::Length, axis.column, side - position);
    }
    case Role::Kept:
      break;
  }
  return position;
}

core::Number Sized(Role role, core::Number length, const Axis& axis) {
  // Every other role scales the length alike, since the anchor's side matters only to positions.
  if (role == Role::Kept) return length;
  return core::Result(axis.conversion, core::Row::Length, axis.column, length);
}

}  // namespace layout
