#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/number.h"

namespace layout {

// The four geometry attributes of a layout element.
enum class Attribute : std::uint8_t { X, Y, Width, Height };

// What a geometry value means: a position on the canvas, a size or an offset
// inside a parent, or a value to keep.
enum class Role : std::uint8_t { Coordinate, Length, Unchanged };

// The kind of adaptation: `xy` adapts all four attributes by the columns X and
// Y; `x(y)` only x and width, by the column X(y); `y(x)` only y and height, by
// the column Y(x).
enum class Kind : std::uint8_t { XY, XofY, YofX };

std::string_view NameOf(Attribute attribute);
std::string_view NameOf(Role role);
std::string_view NameOf(Kind kind);
std::optional<Attribute> AttributeNamed(std::string_view name);
std::optional<Role> RoleNamed(std::string_view name);
std::optional<Kind> KindNamed(std::string_view name);

struct Resolution {
  core::Number width = 0;
  core::Number height = 0;
};

// A role given by the user to an element, by its path from the root
// ("w/main_wnd/actor_ch_info"), for the element and everything under it.
struct Override {
  std::string path;
  Role role;
};

struct Settings {
  Resolution from{1024, 768};
  Resolution to;
  Kind kind = Kind::XY;
  // The plain quotients of the resolutions instead of the factors as the
  // calculator shows them (three decimals).
  bool exact_factors = false;
  std::vector<Override> overrides;
};

}  // namespace layout
