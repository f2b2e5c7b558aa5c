#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/number.h"

namespace layout {

// The four geometry attributes of a layout element, then the attributes that
// hold horizontal lengths of their element and follow its width.
enum class Attribute : std::uint8_t {
  X,
  Y,
  Width,
  Height,
  CellWidth,
  Dx,
  NormalX,
  OverX,
  ScrollBoxOffsetX,
  WidthV,
  // Not a number: stretch="1" added where a scaled element draws a texture,
  // so that the texture fills the new width.
  Stretch,
};
bool IsGeometry(Attribute attribute);
bool IsHorizontal(Attribute attribute);
bool IsPosition(Attribute attribute);  // x or y

// Where an element is anchored when the screen gets wider or narrower, which
// decides how its position moves: from the left edge (x × k), by the centre
// (the calculator's coordinate), from the right edge (1024 − (1024 − x) × k),
// scaled as a whole (x × k, as everything inside a placed element), or kept.
// Sizes are scaled unless the element is kept. Vertically, left is the top
// and right the bottom.
enum class Role : std::uint8_t { Left, Centre, Right, Scaled, Kept };
// Whether the role places the element as a whole: from the left, the centre or the right.
inline bool Moves(Role role) { return role == Role::Left || role == Role::Centre || role == Role::Right; }

// Why a value got its anchor, in a modder's words.
enum class Rule : std::uint8_t {
  Given,             // set by the user for the element or one above it
  StockValue,        // the makers' own value from their widescreen file
  StockChange,       // the makers' change for this element, applied to the new value
  Nested,            // inside an element the game places: an offset, scaled
  FullScreen,        // a full-screen wrapper: kept
  FullScreenPicture, // a full-screen picture: centred, its width scaled
  PlacedByCode,      // a file the game places by code: scaled from the left
  FullWidthBar,      // a bar across the whole screen: kept with everything in it
  ByPosition,        // anchored by where its centre lies: left, centre or right quarter
  MapSpots,          // map spots: the game sizes them itself
  Zero,              // a 0 stays 0
  Texture,           // a rectangle inside a texture image
  NotAdapted,        // the kind of adaptation leaves this direction alone
  Companion,         // follows the element's width
  StretchAdded,      // its texture stretched to the scaled width, on request
  PositionInserted,  // absent (the game reads 0) but moved by its anchor: inserted
  RealPixels,        // read by the chosen engine in the screen's own pixels (as_is="1"): kept
  EngineScales,      // a width the chosen engine scales itself (auto_kx="1"): kept
  EngineAligns,      // a position the chosen engine ignores, aligning the element at the edge: kept
  FullScreenPanels,  // pictures side by side that fill the screen: centred as one picture
  WithWindow,        // on a window's picture: anchored as the picture, so the window stays whole
};

// The kind of adaptation: `xy` adapts all four attributes by the columns X and
// Y; `x(y)` only x and width, by the column X(y); `y(x)` only y and height, by
// the column Y(x).
enum class Kind : std::uint8_t { XY, XofY, YofX };

std::string_view NameOf(Attribute attribute);
std::string_view NameOf(Role role);
std::string_view NameOf(Rule rule);
std::string_view NameOf(Kind kind);
std::optional<Attribute> AttributeNamed(std::string_view name);
std::optional<Kind> KindNamed(std::string_view name);

// The X-Ray engine the mod runs on. They differ in which file they load for
// a screen (see engine_files.h) and in what they read: OGSR reads as_is="1"
// sizes in the screen's pixels and scales auto_kx="1" widths itself;
// OpenXRay aligns alignment="r" and "b" elements at the canvas edge; IX-Ray
// refuses a file holding a value without quotes. Stock is the games' own.
enum class Engine : std::uint8_t { Stock, OpenXRay, IXRay, OGSR, Anomaly };
std::string_view NameOf(Engine engine);
std::optional<Engine> EngineNamed(std::string_view name);

struct Resolution {
  core::Number width = 0;
  core::Number height = 0;
};

// Accepts the earlier names too: coordinate (centre), length (scaled) and
// unchanged (kept).
std::optional<Role> RoleNamed(std::string_view name);

// An anchor given by the user to an element, by its path from the root
// ("w/main_wnd/actor_ch_info"): left, centre and right move the element as a
// whole, everything inside it keeping its offsets, scaled; kept and scaled
// hold for the element and everything under it; an anchor given to a deeper
// element wins there. In every file, or in the one whose path ends with
// `file` ("ui/ui_mm_main.xml").
struct Override {
  std::string file;
  std::string path;
  Role role;
};
// "[FILE:]PATH=ANCHOR", as on the command line and in a roles file.
std::optional<Override> OverrideNamed(std::string_view text);
std::string TextOf(const Override& given);

struct Settings {
  Resolution from{1024, 768};
  Resolution to;
  Kind kind = Kind::XY;
  // The plain quotients of the resolutions instead of the factors as the
  // calculator shows them (three decimals).
  bool exact_factors = false;
  // Add stretch="1" to elements that draw a texture, have their width
  // scaled and no stretch of their own, frames aside.
  bool stretch = false;
  std::vector<Override> overrides;
  Engine engine = Engine::Stock;
};

}  // namespace layout
