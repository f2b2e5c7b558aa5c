/*
 * Turns one version of a scene into a flat list of shapes whose order is the paint order, so a
 * drawer goes through it from front to back. ShapesOf lays down the canvas, then hands the
 * elements one by one to AddElement, which appends their shapes and takes the looks from BoxStyle
 * and EdgeDotStyle. Texture pointers from the lookup are stored as they come, so what they point
 * to must outlive the list.
 */
#include "scene/shapes.h"

#include <algorithm>

namespace scene {
namespace {

constexpr Colour kWhite{0xff, 0xff, 0xff};
constexpr Colour kBlack{0x00, 0x00, 0x00};
constexpr Colour kOffScreen{0xd0, 0x10, 0x10};
constexpr Colour kHighlight{0xff, 0xb3, 0x00};
// Light enough that the elements under an element show through it.
constexpr std::uint8_t kTint = 28, kHighlightTint = 90;
constexpr std::uint8_t kHighlightWidth = 3;

Colour ColourOf(State state) {
  switch (state) {
    case State::Kept: return {0x77, 0x77, 0x77};
    case State::Changed: return {0x1e, 0x6f, 0xd9};
    case State::Warned: return {0xe0, 0x70, 0x00};
  }
  return {0x77, 0x77, 0x77};
}

// Wholly off the canvas: not one point of it shows there.
bool Apart(const Rect& r, const Canvas& canvas) {
  // Touching the edge counts as off: on a canvas 1024 wide, an element with left = 1024 is apart.
  return r.Right() <= 0 || r.Bottom() <= 0 || r.left >= canvas.width || r.top >= canvas.height;
}

void AddElement(std::vector<Shape>& shapes, const Scene& scene, Version version, std::size_t i, bool highlighted,
                const TexturePiece* texture) {
  const Element& e = scene.Elements()[i];
  const Rect& r = Scene::RectIn(e, version);
  const bool off = Scene::OffScreenIn(e, version);
  const Shape base{ShapeKind::Box, r, {}, i, e.state, off, highlighted, nullptr};
  // The highlighted pass leaves the texture out, as the normal pass has already drawn it
  // underneath.
  if (texture && !highlighted) {
    Shape picture = base;
    picture.kind = ShapeKind::Texture;
    picture.texture = texture;
    shapes.push_back(picture);
  }
  Shape box = base;
  box.style = BoxStyle(e.state, off, highlighted, texture != nullptr);
  shapes.push_back(box);
  const Canvas& canvas = scene.CanvasIn(version);
  // The flag is also set for an element partly outside, which still shows and needs no dot.
  if (off && Apart(r, canvas)) {
    Shape dot = base;
    dot.kind = ShapeKind::EdgeDot;
    dot.style = EdgeDotStyle();
    // The centre is clamped to the canvas: a 50 × 20 element at (1100, 300) on a canvas 1024 wide
    // has its centre at (1125, 310), so its dot goes to (1024, 310).
    dot.rect = {std::clamp(r.left + r.width / 2, 0.0, canvas.width),
                std::clamp(r.top + r.height / 2, 0.0, canvas.height), 0, 0};
    shapes.push_back(dot);
  }
}

}  // namespace

Style BoxStyle(State state, bool off_screen, bool highlighted, bool textured) {
  if (highlighted) return {kHighlight, kHighlightTint, Pen{kHighlight, kHighlightWidth, off_screen}};
  const Colour colour = ColourOf(state);
  return {colour, textured ? std::uint8_t{0} : kTint, Pen{off_screen ? kOffScreen : colour, 1, off_screen}};
}

Style CanvasStyle() { return {kWhite, 255, Pen{kBlack, 1, false}}; }

Style EdgeDotStyle() { return {kOffScreen, 255, std::nullopt}; }

std::vector<Shape> ShapesOf(const Scene& scene, Version version, std::optional<std::size_t> highlighted,
                            const TextureLookup& textures) {
  const Canvas& canvas = scene.CanvasIn(version);
  const std::size_t count = scene.Elements().size();
  std::vector<Shape> shapes;
  // An estimate: an element with texture, box and dot takes three, and the vector then grows.
  shapes.reserve(1 + 2 * count + 2);
  shapes.push_back({ShapeKind::Canvas, {0, 0, canvas.width, canvas.height}, CanvasStyle(), std::nullopt});
  // Calling an empty std::function throws, so a missing lookup is tested for here.
  const auto texture = [&](std::size_t i) { return textures ? textures(i) : nullptr; };
  for (std::size_t i = 0; i < count; ++i) AddElement(shapes, scene, version, i, false, texture(i));
  // An index past the last element highlights nothing.
  if (highlighted && *highlighted < count)
    AddElement(shapes, scene, version, *highlighted, true, texture(*highlighted));
  return shapes;
}

}  // namespace scene
