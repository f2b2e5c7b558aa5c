#include "layout/placement.h"

namespace layout {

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

core::Number Axis::Side() const {
  const bool across = column == core::Column::X || column == core::Column::XofY;
  return across ? conversion.width : conversion.height;
}

Axis AxisOfFactor(core::Number factor, bool across, const Resolution& from) {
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
      return side - core::Result(axis.conversion, core::Row::Length, axis.column, side - position);
    }
    case Role::Kept:
      break;
  }
  return position;
}

core::Number Sized(Role role, core::Number length, const Axis& axis) {
  if (role == Role::Kept) return length;
  return core::Result(axis.conversion, core::Row::Length, axis.column, length);
}

}  // namespace layout
