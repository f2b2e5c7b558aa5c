#include "scene/scene.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <tuple>

#include "layout/number_text.h"
#include "layout/scanner.h"

namespace scene {

std::optional<double> NumberIn(std::string_view text) {
  const std::optional<layout::PlainNumber> plain = layout::FindPlainNumber(text);
  if (!plain) return std::nullopt;
  const char* begin = text.data() + plain->begin;
  double value = 0;
  if (std::from_chars(begin, begin + plain->size, value).ec != std::errc()) return std::nullopt;
  return value;
}

namespace {

constexpr std::size_t kX = 0, kY = 1, kWidth = 2, kHeight = 3;

// One element's geometry in one version, in the file's units.
struct Geometry {
  std::optional<double> values[4];
};

enum class Alignment : std::uint8_t { Left, Centre, Right };

Alignment AlignmentOf(const layout::StartTag& tag) {
  for (const layout::ScannedAttribute& a : tag.attributes) {
    if (a.name != "alignment") continue;
    if (a.value.find('c') != std::string_view::npos) return Alignment::Centre;
    if (a.value.find('r') != std::string_view::npos) return Alignment::Right;
  }
  return Alignment::Left;
}

// Where an element lands: its position is its top left (the origin of its
// children's positions), its size as written.
Rect Placed(const Geometry& g, Alignment alignment, double parent_left, double parent_top) {
  Rect r{g.values[kX].value_or(0), g.values[kY].value_or(0), g.values[kWidth].value_or(0),
         g.values[kHeight].value_or(0)};
  if (alignment == Alignment::Centre) {
    r.left -= r.width / 2;
    r.top -= r.height / 2;
  } else if (alignment == Alignment::Right) {
    r.left -= r.width;
  }
  r.left += parent_left;
  r.top += parent_top;
  return r;
}

// The area an element covers: a negative size spans to the other side of its position.
Rect Covered(Rect r) {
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
std::string_view TextAfter(std::string_view bytes, const layout::StartTag& tag) {
  std::size_t from = tag.offset + 1 + tag.name.size();
  if (!tag.attributes.empty()) {
    const layout::ScannedAttribute& last = tag.attributes.back();
    from = last.value_offset + last.value.size() + 1;  // past its closing quote
  }
  const std::size_t close = bytes.find('>', from);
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

class Builder : private layout::TagHandler {
 public:
  Builder(const layout::FileResult& result, Scene& scene) : result_(result), values_(result.Values()), scene_(scene) {}

  void Run() {
    layout::Scanner scanner;
    // The engine accepted these bytes: the scan cannot fail here.
    scanner.Scan(result_.input, *this);
  }

 private:
  struct Frame {
    double left_before, top_before, left_after, top_after;  // file units, for the children
    bool in_texture;
    std::optional<std::size_t> element;
  };

  void Open(const layout::StartTag& tag) override {
    const Frame parent = open_.empty() ? Frame{} : open_.back();
    const bool texture = tag.name == "texture";
    if (texture && parent.element && !parent.in_texture) TakeTexture(tag, scene_.elements_[*parent.element]);
    if (texture || parent.in_texture) {
      open_.push_back(Frame{0, 0, 0, 0, true, std::nullopt});
      return;
    }

    Geometry before, after;
    std::optional<std::size_t> first;
    bool present[4] = {};
    State state = State::Kept;
    for (const layout::ScannedAttribute& a : tag.attributes) {
      const std::optional<layout::Attribute> which = layout::AttributeNamed(a.name);
      if (!which) continue;
      const layout::Value* v = ValueAt(a);
      // What follows the width (cell_width, dx, …) places nothing, but changes with the element.
      if (layout::IsGeometry(*which)) {
        const auto index = static_cast<std::size_t>(*which);
        present[index] = true;
        if (v) {
          before.values[index] = NumberIn(result_.OldText(*v));
          after.values[index] = v->changed ? NumberIn(result_.NewText(*v)) : before.values[index];
        }
      }
      if (!v) continue;
      if (!first) first = static_cast<std::size_t>(v - values_.data());
      if (v->note != layout::Note::None)
        state = State::Warned;
      else if (v->changed && state == State::Kept)
        state = State::Changed;
    }

    const Alignment alignment = AlignmentOf(tag);
    const Rect was = Placed(before, alignment, parent.left_before, parent.top_before);
    const Rect becomes = Placed(after, alignment, parent.left_after, parent.top_after);
    Frame frame{was.left, was.top, becomes.left, becomes.top, false, std::nullopt};
    if (present[kWidth] && present[kHeight] && first) {
      Element e{};
      e.first_value = static_cast<std::uint32_t>(*first);
      e.values = static_cast<std::uint32_t>(next_value_ - *first);
      e.state = state;
      e.before = Stretched(Covered(was), scene_.before_);
      e.after = Stretched(Covered(becomes), scene_.after_);
      e.off_screen_before = OffCanvas(Covered(was));
      e.off_screen_after = OffCanvas(Covered(becomes));
      std::tie(e.path_begin, e.path_size) = Store(result_.PathOf(values_[*first]));
      frame.element = scene_.elements_.size();
      scene_.elements_.push_back(e);
    }
    open_.push_back(frame);
  }

  void Close() override { open_.pop_back(); }

  // The engine's record of an attribute's value: the one whose number starts
  // inside the value (after any blanks), found in document order.
  const layout::Value* ValueAt(const layout::ScannedAttribute& a) {
    // A stretch="1" the engine inserts is no attribute of the bytes.
    while (next_value_ < values_.size() && (values_[next_value_].offset < a.value_offset ||
                                            values_[next_value_].attribute == layout::Attribute::Stretch))
      ++next_value_;
    if (next_value_ == values_.size() || values_[next_value_].offset > a.value_offset + a.value.size()) return nullptr;
    return &values_[next_value_++];
  }

  void TakeTexture(const layout::StartTag& tag, Element& e) {
    if (e.texture_size != 0) return;
    std::tie(e.texture_begin, e.texture_size) = Store(TextAfter(result_.input, tag));
    std::optional<double> r[4];
    for (const layout::ScannedAttribute& a : tag.attributes)
      if (const std::optional<layout::Attribute> which = layout::AttributeNamed(a.name); which && layout::IsGeometry(*which))
        r[static_cast<std::size_t>(*which)] = NumberIn(a.value);
    if (r[kX] && r[kY] && r[kWidth] && r[kHeight]) e.texture_rect = Rect{*r[kX], *r[kY], *r[kWidth], *r[kHeight]};
  }

  std::pair<std::uint32_t, std::uint32_t> Store(std::string_view text) {
    const auto begin = static_cast<std::uint32_t>(scene_.texts_.size());
    scene_.texts_.append(text);
    return {begin, static_cast<std::uint32_t>(text.size())};
  }

  const layout::FileResult& result_;
  std::span<const layout::Value> values_;
  Scene& scene_;
  std::vector<Frame> open_;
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
  Scene scene;
  scene.before_ = CanvasOf(settings.from);
  scene.after_ = CanvasOf(settings.to);
  if (!result.Accepted() || result.texture_descriptions || result.Values().empty()) return scene;
  Builder(result, scene).Run();
  return scene;
}

}  // namespace scene
