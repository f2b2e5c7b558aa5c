#include "layout/settings.h"

#include <array>

namespace layout {
namespace {

constexpr std::array<std::string_view, 4> kAttributeNames = {"x", "y", "width", "height"};
constexpr std::array<std::string_view, 3> kRoleNames = {"coordinate", "length", "unchanged"};
constexpr std::array<std::string_view, 3> kKindNames = {"xy", "x(y)", "y(x)"};

template <typename Enum, std::size_t N>
std::optional<Enum> Find(const std::array<std::string_view, N>& names, std::string_view name) {
  for (std::size_t i = 0; i < N; ++i)
    if (names[i] == name) return static_cast<Enum>(i);
  return std::nullopt;
}

}  // namespace

std::string_view NameOf(Attribute attribute) { return kAttributeNames[static_cast<std::size_t>(attribute)]; }
std::string_view NameOf(Role role) { return kRoleNames[static_cast<std::size_t>(role)]; }
std::string_view NameOf(Kind kind) { return kKindNames[static_cast<std::size_t>(kind)]; }

std::optional<Attribute> AttributeNamed(std::string_view name) { return Find<Attribute>(kAttributeNames, name); }
std::optional<Role> RoleNamed(std::string_view name) { return Find<Role>(kRoleNames, name); }
std::optional<Kind> KindNamed(std::string_view name) { return Find<Kind>(kKindNames, name); }

}  // namespace layout
