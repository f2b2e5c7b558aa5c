#include "scene/scene.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "layout/engine_files.h"
#include "layout/number_text.h"
#include "layout/placement.h"

namespace scene {

namespace {

constexpr std::size_t kX = 0, kY = 1, kWidth = 2, kHeight = 3;

// One element's geometry in one version, in the file's units; an absent
// value is read as 0, as the game reads it.
struct Geometry {
  std::optional<core::Number> values[4];
};

// The file's units, with the number's whole precision, until the rectangle
// is drawn.
struct Area {
  core::Number left = 0, top = 0, width = 0, height = 0;
};

// Where an element lands: its position is its top left (the origin of its
// children's positions), its size as written; `alignment` as the stock
// engines place it, the same reading as the anchors'.
Area Placed(const Geometry& g, layout::Alignment alignment, core::Number parent_left, core::Number parent_top) {
  const layout::Span across = layout::SpanOf(alignment, g.values[kX].value_or(0), g.values[kWidth].value_or(0));
  const layout::Span down = layout::SpanOf(alignment, g.values[kY].value_or(0), g.values[kHeight].value_or(0));
  return {parent_left + across.start, parent_top + down.start, across.size, down.size};
}

// The area an element covers, as drawn: a negative size spans to the other
// side of its position.
Rect Covered(const Area& a) {
  Rect r{static_cast<double>(a.left), static_cast<double>(a.top), static_cast<double>(a.width),
         static_cast<double>(a.height)};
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

bool OffCanvas(const Rect& r) { return r.left < 0 || r.top < 0 || r.Right() > kCanvasWidth || r.Bottom() > kCanvasHeight; }

Rect Stretched(Rect r, const Canvas& canvas) {
  r.left *= canvas.Stretch();
  r.width *= canvas.Stretch();
  return r;
}

// The text inside an element up to its first child or end tag, without the
// blanks around it: "ui_button_main" in <texture x="0">ui_button_main</texture>.
std::string_view TextAfter(std::string_view bytes, const layout::Element& e) {
  const std::size_t close = bytes.find('>', e.attributes_end);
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
  if (!std::isfinite(aspect) || aspect <= 0) return Canvas{};
  return Canvas{kCanvasHeight * aspect, kCanvasHeight};
}

std::string_view Scene::TagOf(const Element& e) const {
  const std::string_view path = PathOf(e);
  return path.substr(path.rfind('/') + 1);  // npos + 1 is 0
}

std::optional<std::size_t> Scene::ElementOfValue(std::size_t value) const {
  const auto after = std::upper_bound(elements_.begin(), elements_.end(), value,
                                      [](std::size_t v, const Element& e) { return v < e.first_value; });
  if (after == elements_.begin()) return std::nullopt;
  const Element& e = *(after - 1);
  if (value >= e.first_value + e.values) return std::nullopt;
  return static_cast<std::size_t>(after - 1 - elements_.begin());
}

std::optional<std::size_t> Scene::ElementAt(Version version, double x, double y) const {
  for (std::size_t i = elements_.size(); i-- > 0;)
    if (RectIn(elements_[i], version).Contains(x, y)) return i;
  return std::nullopt;
}

// Walks the engine's own tree of the file with its values: the adapter
// records, element by element in document order, its inserted positions,
// then one value per geometry attribute and what follows the width, then
// its stretch.
class Builder {
 public:
  Builder(const layout::FileResult& result, const layout::Settings& settings, Scene& scene)
      : result_(result), settings_(settings), tree_(result.tree), values_(result.Values()), scene_(scene) {}

  void Run() {
    const std::vector<layout::Element>& elements = tree_.Elements();
    frames_.resize(elements.size());
    for (std::size_t i = 0; i < elements.size(); ++i) Take(i, elements[i]);
  }

 private:
  struct Frame {
    core::Number left_before = 0, top_before = 0, left_after = 0, top_after = 0;  // for the children
    bool in_texture = false;
    std::optional<std::size_t> element;
  };

  // The chosen engine may put the element at the canvas's edge whatever its
  // position says (OpenXRay: alignment "r" at the right, "b" at the bottom).
  Area AlignedByTheEngine(const layout::Element& e, Area area) const {
    const auto aligns = [&](layout::Attribute position) {
      return layout::EngineReads(settings_.engine, e, position) == layout::Rule::EngineAligns;
    };
    if (aligns(layout::Attribute::X)) area.left = settings_.from.width - area.width;
    if (aligns(layout::Attribute::Y)) area.top = settings_.from.height - area.height;
    return area;
  }

  void Take(std::size_t i, const layout::Element& e) {
    const Frame parent = e.parent == layout::Element::kNone ? Frame{} : frames_[e.parent];
    Frame& frame = frames_[i];
    const std::size_t first = next_value_;
    Geometry before, after;
    State state = State::Kept;
    const auto take = [&](const layout::Value& v) {
      if (layout::IsGeometry(v.attribute)) {
        const auto index = static_cast<std::size_t>(v.attribute);
        before.values[index] = v.old_size == 0 ? std::nullopt : layout::PlainNumberIn(result_.OldText(v));
        after.values[index] = result_.NumberAfter(v);
      }
      if (v.note != layout::Note::None)
        state = State::Warned;
      else if (v.changed && state == State::Kept)
        state = State::Changed;
    };
    while (next_value_ < values_.size() && Inserted(values_[next_value_], e.name_end)) take(values_[next_value_++]);
    for (std::uint32_t j = e.first_attribute; j < e.first_attribute + e.attribute_count; ++j) {
      const layout::TreeAttribute& a = tree_.Attributes()[j];
      // One value per such attribute, at its place.
      if (a.which && next_value_ < values_.size() && values_[next_value_].offset >= a.offset &&
          values_[next_value_].offset <= a.offset + a.value.size())
        take(values_[next_value_++]);
    }
    while (next_value_ < values_.size() && Inserted(values_[next_value_], e.attributes_end)) take(values_[next_value_++]);

    const bool texture = e.tag == "texture";
    if (texture && parent.element && !parent.in_texture) TakeTexture(e, scene_.elements_[*parent.element]);
    if (texture || parent.in_texture) {
      frame.in_texture = true;
      return;
    }
    const Area was = AlignedByTheEngine(e, Placed(before, e.alignment, parent.left_before, parent.top_before));
    const Area becomes = AlignedByTheEngine(e, Placed(after, e.alignment, parent.left_after, parent.top_after));
    frame = Frame{was.left, was.top, becomes.left, becomes.top, false, std::nullopt};
    if (e.Has(layout::Attribute::Width) && e.Has(layout::Attribute::Height) && next_value_ > first) {
      Element drawn{};
      drawn.first_value = static_cast<std::uint32_t>(first);
      drawn.values = static_cast<std::uint32_t>(next_value_ - first);
      drawn.state = state;
      drawn.before = Stretched(Covered(was), scene_.before_);
      drawn.after = Stretched(Covered(becomes), scene_.after_);
      drawn.off_screen_before = OffCanvas(Covered(was));
      drawn.off_screen_after = OffCanvas(Covered(becomes));
      std::tie(drawn.path_begin, drawn.path_size) = Store(tree_.PathOf(e));
      frame.element = scene_.elements_.size();
      scene_.elements_.push_back(drawn);
    }
  }

  static bool Inserted(const layout::Value& v, std::uint32_t offset) {
    return layout::IsInsertion(v) && v.offset == offset;
  }

  void TakeTexture(const layout::Element& texture, Element& e) {
    if (e.texture_size != 0) return;
    std::tie(e.texture_begin, e.texture_size) = Store(TextAfter(result_.input, texture));
    std::optional<core::Number> r[4];
    for (const layout::Attribute a : {layout::Attribute::X, layout::Attribute::Y, layout::Attribute::Width,
                                      layout::Attribute::Height})
      r[static_cast<std::size_t>(a)] = tree_.NumberOf(texture, a);
    if (r[kX] && r[kY] && r[kWidth] && r[kHeight])
      e.texture_rect = Rect{static_cast<double>(*r[kX]), static_cast<double>(*r[kY]), static_cast<double>(*r[kWidth]),
                            static_cast<double>(*r[kHeight])};
  }

  std::pair<std::uint32_t, std::uint32_t> Store(std::string_view text) {
    const auto begin = static_cast<std::uint32_t>(scene_.texts_.size());
    scene_.texts_.append(text);
    return {begin, static_cast<std::uint32_t>(text.size())};
  }

  const layout::FileResult& result_;
  const layout::Settings& settings_;
  const layout::ElementTree& tree_;
  std::span<const layout::Value> values_;
  Scene& scene_;
  std::vector<Frame> frames_;
  std::size_t next_value_ = 0;
};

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
  scene.before_ = CanvasOf(screens.before);
  scene.after_ = CanvasOf(screens.after);
  if (!result.Accepted() || result.texture_descriptions || result.Values().empty()) return scene;
  Builder(result, settings, scene).Run();
  return scene;
}

}  // namespace scene
