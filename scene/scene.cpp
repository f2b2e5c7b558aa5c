/*
 * Turns the result of adapting a layout file into a scene: rectangles on a canvas before and
 * after, with their state and texture. Build sets the two canvases and hands the scene to Builder,
 * which walks the element tree once, adding drawn elements and attaching textures to their
 * parents. Paths and texture names share one string in the scene and are kept as offsets into it.
 * The lookups then answer from the finished list.
 */
#include "scene/scene.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "layout/landing.h"
#include "layout/number_text.h"
#include "layout/placement.h"

namespace scene {

namespace {

// Places in the array of TakeTexture, which is filled by the number of the layout::Attribute; the
// two must agree.
constexpr std::size_t kX = 0, kY = 1, kWidth = 2, kHeight = 3;

// The area an element covers, as drawn: a negative size spans to the other
// side of its position.
Rect Covered(const layout::Box& b) {
  Rect r{static_cast<double>(b.across.start), static_cast<double>(b.down.start), static_cast<double>(b.across.size),
         static_cast<double>(b.down.size)};
  // A start of 100 with a size of -30 becomes a left of 70 and a width of 30.
  if (r.width < 0) {
    r.left += r.width;
    r.width = -r.width;
  }
  if (r.height < 0) {
    r.top += r.height;
    r.height = -r.height;
  }
  return r;
}

// Expects a rectangle before Stretched, in the units of the base canvas. Touching an edge is still
// on the canvas.
bool OffCanvas(const Rect& r) { return r.left < 0 || r.top < 0 || r.Right() > kCanvasWidth || r.Bottom() > kCanvasHeight; }

// Only the horizontal values scale; a wider screen changes the canvas width and not its height.
Rect Stretched(Rect r, const Canvas& canvas) {
  r.left *= canvas.Stretch();
  r.width *= canvas.Stretch();
  return r;
}

// The text inside an element up to its first child or end tag, without the
// blanks around it: "ui_button_main" in <texture x="0">ui_button_main</texture>.
std::string_view TextAfter(std::string_view bytes, const layout::Element& e) {
  const std::size_t close = bytes.find('>', e.attributes_end);
  // A tag that closes itself has no text, and what follows it belongs to something else.
  if (close == std::string_view::npos || bytes[close - 1] == '/') return {};
  const std::size_t begin = bytes.find_first_not_of(" \t\r\n", close + 1);
  if (begin == std::string_view::npos) return {};
  std::size_t end = bytes.find('<', begin);
  if (end == std::string_view::npos) end = bytes.size();
  while (end > begin && (bytes[end - 1] == ' ' || bytes[end - 1] == '\t' || bytes[end - 1] == '\r' ||
                         bytes[end - 1] == '\n'))
    --end;
  return bytes.substr(begin, end - begin);
}

}  // namespace

Canvas CanvasOf(const layout::Resolution& screen) {
  const double aspect = static_cast<double>(screen.width) / static_cast<double>(screen.height);
  // A zero height gives an infinite or undefined ratio; the default canvas stands in for it.
  if (!std::isfinite(aspect) || aspect <= 0) return Canvas{};
  return Canvas{kCanvasHeight * aspect, kCanvasHeight};
}

std::string_view Scene::TagOf(const Element& e) const {
  const std::string_view path = PathOf(e);
  return path.substr(path.rfind('/') + 1);  // npos + 1 is 0
}

// Finds the last element that starts at or before the value, then checks that its range reaches
// that far. Needs the elements in ascending order of first_value. With ranges 0 to 3 and 6 to 9,
// value 7 gives the second element and value 5 gives none.
std::optional<std::size_t> Scene::ElementOfValue(std::size_t value) const {
  const auto after = std::upper_bound(elements_.begin(), elements_.end(), value,
                                      [](std::size_t v, const Element& e) { return v < e.first_value; });
  if (after == elements_.begin()) return std::nullopt;
  const Element& e = *(after - 1);
  if (value >= e.first_value + e.values) return std::nullopt;
  return static_cast<std::size_t>(after - 1 - elements_.begin());
}

std::optional<std::size_t> Scene::ElementAt(Version version, double x, double y) const {
  // Goes from the last element to the first, so where several overlap the later one is found.
  for (std::size_t i = elements_.size(); i-- > 0;)
    if (RectIn(elements_[i], version).Contains(x, y)) return i;
  return std::nullopt;
}

// Draws each element where the engine's own tree of the file and its values
// land it.
class Builder {
 public:
  Builder(const layout::FileResult& result, const layout::Settings& settings, const Screens& screens, Scene& scene)
      : result_(result),
        settings_(settings),
        screens_(screens),
        tree_(result.tree),
        values_(result.Values()),
        scene_(scene) {}

  void Run() {
    // Landings and drawn_ are both indexed like the tree's elements and must be ready before the
    // first Take. A texture finds its parent through drawn_, so parents have to come before their
    // children.
    layout::LandingsOf(result_, settings_, screens_.before, screens_.after, landings_);
    const std::vector<layout::Element>& elements = tree_.Elements();
    drawn_.assign(elements.size(), std::nullopt);
    for (std::size_t i = 0; i < elements.size(); ++i) Take(i, elements[i]);
  }

 private:
  void Take(std::size_t i, const layout::Element& e) {
    const layout::Landing& landing = landings_[i];
    if (landing.in_texture) {
      // Only a texture directly under an element that is not one itself is used, and only if that
      // element was drawn. Deeper parts are passed over.
      const bool first_level = e.parent != layout::Element::kNone && !landings_[e.parent].in_texture;
      if (first_level && drawn_[e.parent]) TakeTexture(e, scene_.elements_[*drawn_[e.parent]]);
      return;
    }
    // Without both sizes, or without values of its own, an element gets no rectangle, and drawn_
    // stays empty for it.
    if (!e.Has(layout::Attribute::Width) || !e.Has(layout::Attribute::Height) || landing.values == 0) return;
    Element drawn{};
    drawn.first_value = landing.first_value;
    drawn.values = landing.values;
    drawn.state = StateOf(values_.subspan(landing.first_value, landing.values));
    drawn.before = Stretched(Covered(landing.before), scene_.before_);
    drawn.after = Stretched(Covered(landing.after), scene_.after_);
    // Tested on the unstretched area, since OffCanvas compares with the base canvas.
    drawn.off_screen_before = OffCanvas(Covered(landing.before));
    drawn.off_screen_after = OffCanvas(Covered(landing.after));
    std::tie(drawn.path_begin, drawn.path_size) = Store(tree_.PathOf(e));
    drawn_[i] = scene_.elements_.size();
    scene_.elements_.push_back(drawn);
  }

  // A warning (or an error) on any value wins over a change.
  static State StateOf(std::span<const layout::Value> values) {
    State state = State::Kept;
    for (const layout::Value& v : values) {
      if (v.note != layout::Note::None) return State::Warned;
      if (v.changed) state = State::Changed;
    }
    return state;
  }

  void TakeTexture(const layout::Element& texture, Element& e) {
    // The first texture with a name wins; one without text leaves the size 0, so a later one may
    // still fill it.
    if (e.texture_size != 0) return;
    std::tie(e.texture_begin, e.texture_size) = Store(TextAfter(result_.input, texture));
    std::optional<core::Number> r[4];
    for (const layout::Attribute a : {layout::Attribute::X, layout::Attribute::Y, layout::Attribute::Width,
                                      layout::Attribute::Height})
      r[static_cast<std::size_t>(a)] = tree_.NumberOf(texture, a);
    // A part of the four numbers describes no area, so the rectangle is set only when all are
    // there.
    if (r[kX] && r[kY] && r[kWidth] && r[kHeight])
      e.texture_rect = Rect{static_cast<double>(*r[kX]), static_cast<double>(*r[kY]), static_cast<double>(*r[kWidth]),
                            static_cast<double>(*r[kHeight])};
  }

  // Returns offset and length instead of a view, because appending may move the string's memory.
  std::pair<std::uint32_t, std::uint32_t> Store(std::string_view text) {
    const auto begin = static_cast<std::uint32_t>(scene_.texts_.size());
    scene_.texts_.append(text);
    return {begin, static_cast<std::uint32_t>(text.size())};
  }

  const layout::FileResult& result_;
  const layout::Settings& settings_;
  const Screens& screens_;
  const layout::ElementTree& tree_;
  std::span<const layout::Value> values_;
  Scene& scene_;
  std::vector<layout::Landing> landings_;
  // An index stays valid when the scene's list grows, where a pointer might not.
  std::vector<std::optional<std::size_t>> drawn_;  // by element of the tree: its place in the scene
};

// Texture names are compared as text, since equal names may lie at different offsets in the two
// scenes. Paths are not compared. Giving std::equal both ends makes lists of different length
// unequal.
bool LookTheSame(const Scene& a, const Scene& b, Version version) {
  const auto looks_the_same = [&](const Element& x, const Element& y) {
    return Scene::RectIn(x, version) == Scene::RectIn(y, version) &&
           Scene::OffScreenIn(x, version) == Scene::OffScreenIn(y, version) && x.state == y.state &&
           a.TextureOf(x) == b.TextureOf(y) && x.texture_rect == y.texture_rect;
  };
  return a.CanvasIn(version) == b.CanvasIn(version) &&
         std::equal(a.Elements().begin(), a.Elements().end(), b.Elements().begin(), b.Elements().end(), looks_the_same);
}

Scene Build(const layout::FileResult& result, const layout::Settings& settings) {
  return Build(result, settings, {settings.from, settings.to});
}

Scene Build(const layout::FileResult& result, const layout::Settings& settings, const Screens& screens) {
  Scene scene;
  // Set before Builder runs, which stretches by them, and before the early return, so that an
  // empty scene still has its canvases.
  scene.before_ = CanvasOf(screens.before);
  scene.after_ = CanvasOf(screens.after);
  if (!result.Accepted() || result.texture_descriptions || result.Values().empty()) return scene;
  Builder(result, settings, screens, scene).Run();
  return scene;
}

}  // namespace scene
