#include "layout/settings.h"

#include <array>

namespace layout {
namespace {

constexpr std::array<std::string_view, 11> kAttributeNames = {
    "x", "y", "width", "height", "cell_width", "dx", "normal_x", "over_x", "scroll_box_offset_x", "width_v", "stretch"};
constexpr std::array<std::string_view, 5> kRoleNames = {"left", "centre", "right", "scaled", "kept"};
// The names of the first release, kept for command lines and roles files written then.
constexpr std::array<std::string_view, 5> kEarlierRoleNames = {"", "coordinate", "", "length", "unchanged"};
constexpr std::array<std::string_view, 16> kRuleNames = {
    "given",          "stock value",  "stock change",   "nested",      "full screen",
    "full-screen picture", "placed by code", "full-width bar", "by position", "map spots",
    "zero stays",     "texture",      "not adapted",    "follows width", "stretch added",
    "position inserted"};
constexpr std::array<std::string_view, 3> kKindNames = {"xy", "x(y)", "y(x)"};

template <typename Enum, std::size_t N>
std::optional<Enum> Find(const std::array<std::string_view, N>& names, std::string_view name) {
  if (name.empty()) return std::nullopt;
  for (std::size_t i = 0; i < N; ++i)
    if (names[i] == name) return static_cast<Enum>(i);
  return std::nullopt;
}

}  // namespace

bool IsGeometry(Attribute a) { return a <= Attribute::Height; }
bool IsHorizontal(Attribute a) { return a != Attribute::Y && a != Attribute::Height; }
bool IsPosition(Attribute a) { return a == Attribute::X || a == Attribute::Y; }

std::string_view NameOf(Attribute attribute) { return kAttributeNames[static_cast<std::size_t>(attribute)]; }
std::string_view NameOf(Role role) { return kRoleNames[static_cast<std::size_t>(role)]; }
std::string_view NameOf(Rule rule) { return kRuleNames[static_cast<std::size_t>(rule)]; }
std::string_view NameOf(Kind kind) { return kKindNames[static_cast<std::size_t>(kind)]; }

std::optional<Attribute> AttributeNamed(std::string_view name) {
  const std::optional<Attribute> found = Find<Attribute>(kAttributeNames, name);
  if (found == Attribute::Stretch) return std::nullopt;  // no number to adapt
  return found;
}
std::optional<Role> RoleNamed(std::string_view name) {
  if (const std::optional<Role> role = Find<Role>(kRoleNames, name)) return role;
  return Find<Role>(kEarlierRoleNames, name);
}
std::optional<Kind> KindNamed(std::string_view name) { return Find<Kind>(kKindNames, name); }

std::optional<Override> OverrideNamed(std::string_view text) {
  const std::size_t eq = text.rfind('=');
  if (eq == std::string_view::npos) return std::nullopt;
  const std::optional<Role> role = RoleNamed(text.substr(eq + 1));
  std::string_view where = text.substr(0, eq);
  // A path has no colon; a file may (a drive letter), so the last one parts them.
  const std::size_t colon = where.rfind(':');
  Override given{{}, {}, Role::Kept};
  if (colon != std::string_view::npos) {
    given.file = where.substr(0, colon);
    where.remove_prefix(colon + 1);
    if (given.file.empty()) return std::nullopt;
  }
  if (!role || where.empty()) return std::nullopt;
  given.path = where;
  given.role = *role;
  return given;
}

std::string TextOf(const Override& given) {
  std::string text = given.file.empty() ? std::string() : given.file + ":";
  ((text += given.path) += '=') += NameOf(given.role);
  return text;
}

}  // namespace layout
