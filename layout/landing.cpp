#include "layout/landing.h"

#include "layout/engine_files.h"
#include "layout/number_text.h"

namespace layout {
namespace {

constexpr std::size_t kX = 0, kY = 1;  // in a Geometry, by Attribute

bool InTexture(const Element& e, const std::vector<Landing>& landings) {
  return e.tag == "texture" || (e.parent != Element::kNone && landings[e.parent].in_texture);
}

// The adapter records, element by element in document order, its inserted
// positions, then one value per geometry attribute and what follows the
// width, then its stretch.
class Walk {
 public:
  Walk(const FileResult& result, const Settings& settings, const Resolution& before, const Resolution& after,
       std::vector<Landing>& landings)
      : result_(result), settings_(settings), before_(before), after_(after), values_(result.Values()),
        landings_(landings) {}

  void Run() {
    const std::vector<Element>& elements = result_.tree.Elements();
    landings_.assign(elements.size(), Landing{});
    for (std::size_t i = 0; i < elements.size(); ++i) Take(elements[i], landings_[i]);
  }

 private:
  void Take(const Element& e, Landing& landing) {
    landing.first_value = static_cast<std::uint32_t>(next_);
    Geometry before, after;
    const auto take = [&](const Value& v) {
      if (IsGeometry(v.attribute)) {
        const auto index = static_cast<std::size_t>(v.attribute);
        before[index] = v.old_size == 0 ? std::nullopt : PlainNumberIn(result_.OldText(v));
        after[index] = result_.NumberAfter(v);
      }
      ++next_;
    };
    while (next_ < values_.size() && Inserted(values_[next_], e.name_end)) take(values_[next_]);
    for (std::uint32_t j = e.first_attribute; j < e.first_attribute + e.attribute_count; ++j) {
      const TreeAttribute& a = result_.tree.Attributes()[j];
      // One value per such attribute, at its place.
      if (a.which && next_ < values_.size() && values_[next_].offset >= a.offset &&
          values_[next_].offset <= a.offset + a.size)
        take(values_[next_]);
    }
    while (next_ < values_.size() && Inserted(values_[next_], e.attributes_end)) take(values_[next_]);
    landing.values = static_cast<std::uint32_t>(next_ - landing.first_value);

    landing.in_texture = InTexture(e, landings_);
    if (landing.in_texture) return;
    const Landing parent = e.parent == Element::kNone ? Landing{} : landings_[e.parent];
    landing.before = Landed(e, before, parent.before, settings_, before_);
    landing.after = Landed(e, after, parent.after, settings_, after_);
  }

  static bool Inserted(const Value& v, std::uint32_t offset) { return IsInsertion(v) && v.offset == offset; }

  const FileResult& result_;
  const Settings& settings_;
  const Resolution& before_;
  const Resolution& after_;
  std::span<const Value> values_;
  std::vector<Landing>& landings_;
  std::size_t next_ = 0;
};

// A size in the file's units as the settings' engine draws it on `screen`:
// a size in the screen's own pixels spans the share of the canvas that
// those pixels are of the screen; a width the engine scales itself is
// narrowed by the screen's shape against the canvas's, as the calculator's
// length would be.
core::Number SizeOn(const Element& e, const Geometry& values, Attribute size, const Settings& settings,
                    const Resolution& screen) {
  const core::Number written = values[static_cast<std::size_t>(size)].value_or(0);
  const bool across = size == Attribute::Width;
  const core::Number canvas = across ? settings.from.width : settings.from.height;
  const core::Number pixels = across ? screen.width : screen.height;
  switch (EngineReads(settings.engine, e, size).value_or(Rule::NotAdapted)) {
    case Rule::RealPixels:
      return pixels > 0 ? written * canvas / pixels : written;
    case Rule::EngineScales: {
      const core::Number shape = screen.width / screen.height, canvas_shape = settings.from.width / settings.from.height;
      return shape > 0 ? written * canvas_shape / shape : written;
    }
    default:
      return written;
  }
}

}  // namespace

bool Box::Holds(const Box& inner, float slack) const {
  return across.Holds(inner.across, slack) && down.Holds(inner.down, slack);
}

Box Landed(const Element& e, const Geometry& values, const Box& parent, const Settings& settings,
           const Resolution& screen) {
  const Span across = SpanOf(e.alignment, values[kX].value_or(0), SizeOn(e, values, Attribute::Width, settings, screen));
  const Span down = SpanOf(e.alignment, values[kY].value_or(0), SizeOn(e, values, Attribute::Height, settings, screen));
  Box box{{static_cast<float>(parent.across.start + across.start), static_cast<float>(across.size)},
          {static_cast<float>(parent.down.start + down.start), static_cast<float>(down.size)}};
  // The chosen engine may put the element at the canvas's edge whatever its
  // position says.
  if (EngineReads(settings.engine, e, Attribute::X) == Rule::EngineAligns)
    box.across.start = static_cast<float>(settings.from.width) - box.across.size;
  if (EngineReads(settings.engine, e, Attribute::Y) == Rule::EngineAligns)
    box.down.start = static_cast<float>(settings.from.height) - box.down.size;
  return box;
}

void LandingsOf(const FileResult& result, const Settings& settings, const Resolution& before, const Resolution& after,
                std::vector<Landing>& landings) {
  Walk(result, settings, before, after, landings).Run();
}

void BoxesOf(const ElementTree& tree, const Settings& settings, std::vector<Box>& boxes) {
  const std::vector<Element>& elements = tree.Elements();
  boxes.assign(elements.size(), Box{});
  for (std::size_t i = 0; i < elements.size(); ++i) {
    const Element& e = elements[i];
    if (e.tag == "texture") continue;
    Geometry values;
    for (const Attribute a : {Attribute::X, Attribute::Y, Attribute::Width, Attribute::Height})
      values[static_cast<std::size_t>(a)] = tree.NumberOf(e, a);
    boxes[i] = Landed(e, values, e.parent == Element::kNone ? Box{} : boxes[e.parent], settings, settings.from);
  }
}

}  // namespace layout
