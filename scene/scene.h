#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "layout/result.h"
#include "layout/settings.h"

// Where the game puts a layout file's elements, before and after the
// adaptation: one rectangle per drawn element, for the pictures «Было» and
// «Станет». No toolkit; every front end and the command line draw from it.
namespace scene {

// The game draws every layout on a virtual canvas of this size, stretched to
// the real screen by separate horizontal and vertical factors.
inline constexpr double kCanvasWidth = 1024;
inline constexpr double kCanvasHeight = 768;

enum class Version : std::uint8_t { Before, After };  // «Было», «Станет»

// What became of an element's values: a warning (or an error) on any of them
// wins over a change.
enum class State : std::uint8_t { Kept, Changed, Warned };

struct Rect {
  double left = 0, top = 0, width = 0, height = 0;
  double Right() const { return left + width; }
  double Bottom() const { return top + height; }
  bool Contains(double x, double y) const { return x >= left && x <= Right() && y >= top && y <= Bottom(); }
  friend bool operator==(const Rect&, const Rect&) = default;
};

// A picture's canvas as a screen of that shape shows it, in canvas units: the
// height is always the canvas's 768, the width 768 × the screen's aspect. A
// unit is a canvas pixel vertically, and horizontally as wide as the screen
// shows it (on a 4:3 screen the canvas is 1024 × 768 and a unit is a pixel of
// the file; on 16:9 the same 1024 file pixels span 1365.33 units).
struct Canvas {
  double width = kCanvasWidth;
  double height = kCanvasHeight;
  double Stretch() const { return width / kCanvasWidth; }
  friend bool operator==(const Canvas&, const Canvas&) = default;
};
Canvas CanvasOf(const layout::Resolution& screen);

// One drawn element: an element with a width and a height, outside any
// <texture> (those are rectangles inside a texture image).
struct Element {
  // Its values in the file result, those the engine inserts included:
  // [first_value, first_value + values).
  std::uint32_t first_value;
  std::uint32_t values;
  State state;
  // In canvas units of each picture (see Canvas); the game's placement: the
  // parents' positions added, an absent position read as 0, `alignment` as
  // the stock engines place it (layout::SpanOf: "c" takes x and y as the
  // centre), and as the settings' engine places it besides (OpenXRay: "r" at
  // the canvas's right edge, "b" at its bottom).
  Rect before, after;
  // Not wholly on the canvas (partly or wholly outside it).
  bool off_screen_before, off_screen_after;
  // Its first <texture> child: the name in it and, when that child gives all
  // four, the rectangle in the image it names (in image pixels).
  std::optional<Rect> texture_rect;
  // In the scene's text store; read them through Scene.
  std::uint32_t path_begin, path_size;
  std::uint32_t texture_begin, texture_size;
};

// The drawn elements of one file in document order, so a parent comes before
// its children and is drawn under them. Owns its texts: it outlives the
// result it was built from.
// The screens «Было» and «Станет» are drawn on.
struct Screens {
  layout::Resolution before, after;
};

class Scene {
 public:
  std::span<const Element> Elements() const { return elements_; }
  // As the file result has it: "w/main_wnd/frame".
  std::string_view PathOf(const Element& e) const { return Text(e.path_begin, e.path_size); }
  std::string_view TagOf(const Element& e) const;
  std::string_view TextureOf(const Element& e) const { return Text(e.texture_begin, e.texture_size); }
  const Canvas& CanvasIn(Version version) const { return version == Version::Before ? before_ : after_; }
  static const Rect& RectIn(const Element& e, Version version) {
    return version == Version::Before ? e.before : e.after;
  }
  static bool OffScreenIn(const Element& e, Version version) {
    return version == Version::Before ? e.off_screen_before : e.off_screen_after;
  }

  // The drawn element a value of the file result belongs to, if any.
  std::optional<std::size_t> ElementOfValue(std::size_t value) const;
  // The element drawn on top at a point of a picture (canvas units).
  std::optional<std::size_t> ElementAt(Version version, double x, double y) const;

 private:
  friend class Builder;
  friend Scene Build(const layout::FileResult& result, const layout::Settings& settings, const Screens& screens);
  std::string_view Text(std::uint32_t begin, std::uint32_t size) const {
    return std::string_view(texts_).substr(begin, size);
  }

  std::vector<Element> elements_;
  std::string texts_;
  Canvas before_, after_;
};

// Whether one picture of two scenes looks the same: the same canvas, and
// every element in the same place and state, with the same texture. A
// picture that looks the same need not be drawn again.
bool LookTheSame(const Scene& a, const Scene& b, Version version);

// The scene of a file the engine adapted under `settings`: «Было» on the
// original screen (4:3 for the usual 1024 × 768), «Станет» with the adapted
// values on the new one. Made from the result's own tree of the file and its
// values (an inserted position too), so the pictures and the table never
// disagree. A refused file and a texture
// description file have no scene (no elements).
Scene Build(const layout::FileResult& result, const layout::Settings& settings);
// The same on other screens than the settings': a NAME_21.xml carried from
// NAME_16.xml is seen before on a 16:9 screen, not on the canvas's 4:3.
Scene Build(const layout::FileResult& result, const layout::Settings& settings, const Screens& screens);

}  // namespace scene
