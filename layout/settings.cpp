/*
 * Holds the words for the settings' enums, one constant table for each, and turns values into text
 * and text into values. NameOf reads a table by value; AttributeNamed, RoleNamed, KindNamed and
 * EngineNamed search one by name and give an optional. OverrideNamed and TextOf build on the role
 * names to read and write an override as one line of text. The names handed out are views of
 * string literals, valid as long as the program runs.
 */
#include "layout/settings.h"

#include "layout/value_rows.h"

namespace layout {
namespace {

struct AttributeRow {
  Attribute value;
  std::string_view name;
};
constexpr AttributeRow kAttributes[] = {
    {Attribute::X, "x"},
    {Attribute::Y, "y"},
    {Attribute::Width, "width"},
    {Attribute::Height, "height"},
    {Attribute::CellWidth, "cell_width"},
    {Attribute::Dx, "dx"},
    {Attribute::NormalX, "normal_x"},
    {Attribute::OverX, "over_x"},
    {Attribute::ScrollBoxOffsetX, "scroll_box_offset_x"},
    {Attribute::WidthV, "width_v"},
    {Attribute::Stretch, "stretch"},
};
static_assert(RowsInValueOrder(kAttributes, Attribute::Stretch));

struct RoleRow {
  Role value;
  std::string_view name;
  // The name of the first release, kept for command lines and roles files written then.
  std::string_view earlier;
};
constexpr RoleRow kRoles[] = {
    {Role::Left, "left", ""},
    {Role::Centre, "centre", "coordinate"},
    {Role::Right, "right", ""},
    {Role::Scaled, "scaled", "length"},
    {Role::Kept, "kept", "unchanged"},
};
static_assert(RowsInValueOrder(kRoles, Role::Kept));

struct RuleRow {
  Rule value;
  std::string_view name;
};
// Read by NameOf alone, unlike the other tables, whose names are also searched to get a value.
constexpr RuleRow kRules[] = {
    {Rule::Given, "given"},
    {Rule::StockValue, "stock value"},
    {Rule::StockChange, "stock change"},
    {Rule::Nested, "nested"},
    {Rule::FullScreen, "full screen"},
    {Rule::FullScreenPicture, "full-screen picture"},
    {Rule::PlacedByCode, "placed by code"},
    {Rule::FullWidthBar, "full-width bar"},
    {Rule::ByPosition, "by position"},
    {Rule::MapSpots, "map spots"},
    {Rule::Zero, "zero stays"},
    {Rule::Texture, "texture"},
    {Rule::NotAdapted, "not adapted"},
    {Rule::Companion, "follows width"},
    {Rule::StretchAdded, "stretch added"},
    {Rule::PositionInserted, "position inserted"},
    {Rule::RealPixels, "real pixels"},
    {Rule::EngineScales, "the engine scales it"},
    {Rule::EngineAligns, "the engine aligns it"},
    {Rule::FullScreenPanels, "full-screen panels"},
    {Rule::WithWindow, "with its window"},
};
static_assert(RowsInValueOrder(kRules, Rule::WithWindow));

struct KindRow {
  Kind value;
  std::string_view name;
};
constexpr KindRow kKinds[] = {{Kind::XY, "xy"}, {Kind::XofY, "x(y)"}, {Kind::YofX, "y(x)"}};
static_assert(RowsInValueOrder(kKinds, Kind::YofX));

struct EngineRow {
  Engine value;
  std::string_view name;
};
constexpr EngineRow kEngines[] = {{Engine::Stock, "stock"},
                                  {Engine::OpenXRay, "openxray"},
                                  {Engine::IXRay, "ixray"},
                                  {Engine::OGSR, "ogsr"},
                                  {Engine::Anomaly, "anomaly"}};
static_assert(RowsInValueOrder(kEngines, Engine::Anomaly));

}  // namespace

// Rests on the order of the enum: X, Y, Width and Height come first, so an attribute inserted
// among them changes the answer.
bool IsGeometry(Attribute a) { return a <= Attribute::Height; }
// True for everything but y and height, Stretch included, so a new vertical attribute must be
// named here.
bool IsHorizontal(Attribute a) { return a != Attribute::Y && a != Attribute::Height; }
bool IsPosition(Attribute a) { return a == Attribute::X || a == Attribute::Y; }

std::string_view NameOf(Attribute attribute) { return RowOf(kAttributes, attribute).name; }
std::string_view NameOf(Role role) { return RowOf(kRoles, role).name; }
std::string_view NameOf(Rule rule) { return RowOf(kRules, rule).name; }
std::string_view NameOf(Kind kind) { return RowOf(kKinds, kind).name; }
std::string_view NameOf(Engine engine) { return RowOf(kEngines, engine).name; }

// One way only: NameOf gives "stretch" for Attribute::Stretch, but that text is refused here.
std::optional<Attribute> AttributeNamed(std::string_view name) {
  const std::optional<Attribute> found = ValueWith(kAttributes, &AttributeRow::name, name);
  if (found == Attribute::Stretch) return std::nullopt;  // no number to adapt
  return found;
}
// Today's names are tried first, then the earlier ones, so "centre" and "coordinate" both give
// Role::Centre. The if asks whether a row was found, not what it holds, so Role::Left counts
// although its value is 0.
std::optional<Role> RoleNamed(std::string_view name) {
  if (const std::optional<Role> role = ValueWith(kRoles, &RoleRow::name, name)) return role;
  return ValueWith(kRoles, &RoleRow::earlier, name);
}
std::optional<Kind> KindNamed(std::string_view name) { return ValueWith(kKinds, &KindRow::name, name); }
std::optional<Engine> EngineNamed(std::string_view name) { return ValueWith(kEngines, &EngineRow::name, name); }

// Cuts at the last '=' and then at the last colon before it: "C:/ui/a.xml:w/btn=coordinate" gives
// the file "C:/ui/a.xml", the path "w/btn" and Role::Centre.
std::optional<Override> OverrideNamed(std::string_view text) {
  const std::size_t eq = text.rfind('=');
  if (eq == std::string_view::npos) return std::nullopt;
  const std::optional<Role> role = RoleNamed(text.substr(eq + 1));
  std::string_view where = text.substr(0, eq);
  // A path has no colon; a file may (a drive letter), so the last one parts them.
  const std::size_t colon = where.rfind(':');
  // Kept only fills the field, which has no default; the role read replaces it below.
  Override given{{}, {}, Role::Kept};
  if (colon != std::string_view::npos) {
    given.file = where.substr(0, colon);
    where.remove_prefix(colon + 1);
    // A colon with nothing before it is refused, since an empty file would mean that none was
    // named.
    if (given.file.empty()) return std::nullopt;
  }
  if (!role || where.empty()) return std::nullopt;
  given.path = where;
  given.role = *role;
  return given;
}

// Writes the form OverrideNamed reads, with the role by today's name: "w/btn=coordinate", once
// read, comes out as "w/btn=centre".
std::string TextOf(const Override& given) {
  std::string text = given.file.empty() ? std::string() : given.file + ":";
  ((text += given.path) += '=') += NameOf(given.role);
  return text;
}

}  // namespace layout
