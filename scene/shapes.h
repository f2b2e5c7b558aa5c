#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "scene/scene.h"
#include "scene/textures.h"

// How a picture of a scene looks, once for every drawer: the Qt and the GDI
// painters and the SVG writer turn these shapes into their own calls and
// decide nothing of colour, pen or order themselves.
namespace scene {

struct Colour {
  std::uint8_t red, green, blue;
  friend bool operator==(const Colour&, const Colour&) = default;
};

// Widths are counted in lines: the thinnest outline a drawer draws. On a
// screen a line is a pixel; the SVG, seen scaled down as a whole, makes it
// 1.5 canvas units.
struct Pen {
  Colour colour;
  std::uint8_t width;  // in lines
  bool dashed;         // kDash
  friend bool operator==(const Pen&, const Pen&) = default;
};
// A dashed pen: this many pen widths drawn, then this many left out.
inline constexpr double kDashOn = 4, kDashOff = 2;

struct Style {
  Colour fill;
  std::uint8_t fill_alpha;  // of 255; 0 leaves what lies under it as it is
  std::optional<Pen> pen;   // none: no outline
  friend bool operator==(const Style&, const Style&) = default;
};

// Around the canvas, where the picture has room beyond it.
inline constexpr Colour kBackground{0xe8, 0xe8, 0xe8};
// A dot's radius, in lines.
inline constexpr double kDotRadius = 4;

enum class ShapeKind : std::uint8_t {
  Canvas,   // the screen the picture shows, under everything
  Texture,  // the game's picture of an element, its source rectangle stretched over the element's
  Box,      // an element's rectangle: its tint and outline
  EdgeDot,  // a mark on the canvas's edge toward an element wholly off it; `rect` is its centre
};

// One thing to draw, in canvas units of its picture (see Canvas).
struct Shape {
  ShapeKind kind;
  Rect rect;
  Style style;
  // The element it shows (none for the canvas), what became of it and how it lies.
  std::optional<std::size_t> element;
  State state = State::Kept;
  bool off_screen = false;
  bool highlighted = false;
  const TexturePiece* texture = nullptr;  // Texture only
};

// The game's texture of an element where a front end has it, else none.
using TextureLookup = std::function<const TexturePiece*(std::size_t element)>;

// A picture of the scene, bottom to top: the canvas; each element in document
// order (parents under their children) as its texture, if any, then its box,
// then its edge dot when it lies wholly off the canvas; the highlighted
// element drawn again last, on top of all, without its texture.
std::vector<Shape> ShapesOf(const Scene& scene, Version version, std::optional<std::size_t> highlighted = {},
                            const TextureLookup& textures = {});

// The look of an element's box: its state's colour, tinted unless a texture
// shows through; an element off the canvas outlined red and dashed; the
// highlight's own colour, thick, over everything else.
Style BoxStyle(State state, bool off_screen, bool highlighted, bool textured);
// The canvas: white, outlined black.
Style CanvasStyle();
// The edge dot: filled with the off-canvas colour, no outline.
Style EdgeDotStyle();

}  // namespace scene
