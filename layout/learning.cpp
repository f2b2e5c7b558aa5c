#include "layout/learning.h"

#include <cmath>
#include <map>
#include <span>
#include <string>
#include <unordered_map>

#include "layout/number_text.h"
#include "layout/placement.h"

namespace layout {
namespace {

// Two values agree when they are within a pixel: the makers rounded by hand.
constexpr core::Number kPixel = 1;

// A file's elements by path and occurrence.
class Index {
 public:
  explicit Index(const ElementTree& tree) : tree_(tree) {
    const std::vector<std::uint32_t> occurrences = tree.Occurrences();
    for (std::size_t i = 0; i < occurrences.size(); ++i)
      index_[Key(tree.PathOf(tree.Elements()[i]), occurrences[i])] = static_cast<std::uint32_t>(i);
  }
  const Element* Find(std::string_view path, std::uint32_t occurrence) const {
    const auto it = index_.find(Key(path, occurrence));
    return it == index_.end() ? nullptr : &tree_.Elements()[it->second];
  }

 private:
  static std::string Key(std::string_view path, std::uint32_t occurrence) {
    std::string key(path);
    (key += '#') += std::to_string(occurrence);
    return key;
  }
  const ElementTree& tree_;
  std::unordered_map<std::string, std::uint32_t> index_;
};

// The lengths the makers changed, as (before, after); with `all`, those
// they kept as well.
std::vector<std::pair<core::Number, core::Number>> ChangedSizes(const ElementTree& base,
                                                                const std::vector<std::uint32_t>& occurrences,
                                                                const ElementTree& widescreen, const Index& made,
                                                                Attribute size, bool all) {
  std::vector<std::pair<core::Number, core::Number>> changed;
  for (std::size_t i = 0; i < base.Elements().size(); ++i) {
    const Element& e = base.Elements()[i];
    const Element* m = made.Find(base.PathOf(e), occurrences[i]);
    if (!m) continue;
    const std::optional<core::Number> before = base.NumberOf(e, size);
    const std::optional<core::Number> after = widescreen.NumberOf(*m, size);
    if (before && after && *before != 0 && (all || std::fabs(*after - *before) > kPixel))
      changed.emplace_back(*before, *after);
  }
  return changed;
}

// How many of the changed lengths a factor explains, to the pixel.
std::size_t Explained(const std::vector<std::pair<core::Number, core::Number>>& changed, core::Number k) {
  std::size_t count = 0;
  for (const auto& [before, after] : changed) count += std::fabs(before * k - after) <= kPixel;
  return count;
}

// The factor most of the changed lengths follow; `preferred` when it explains
// as many, or when none changed.
core::Number PairFactor(const std::vector<std::pair<core::Number, core::Number>>& changed, core::Number preferred) {
  core::Number best = preferred;
  std::size_t most = Explained(changed, preferred);
  for (const auto& [before, after] : changed) {
    const core::Number k = std::round(after / before * 1000) / 1000;
    if (const std::size_t n = Explained(changed, k); n > most) best = k, most = n;
  }
  return best;
}

// The game loads one widescreen file for 16:10 and 16:9 alike: factors
// within this share of each other are one screen shape to the makers.
constexpr core::Number kSameShape = 0.05L;

bool SameShape(core::Number own, core::Number target) { return std::fabs(own - target) <= kSameShape * own; }

// Whether `before` goes to `after`, to the pixel, under an anchor on an axis
// of the makers' factor.
bool Goes(Role role, bool position, core::Number before, core::Number after, const Axis& axis) {
  try {
    const core::Number moved = position ? Moved(role, before, axis) : Sized(role, before, axis);
    return std::fabs(moved - after) <= kPixel;
  } catch (const core::FloatingPointOverflow&) {
    return false;
  }
}

// The anchor the makers' change from `before` to `after` follows on the
// axis; the rules' anchor when it is one of several that fit.
std::optional<Role> Fit(bool position, core::Number before, core::Number after, const Axis& axis, Role rules) {
  static constexpr Role kPositions[] = {Role::Kept, Role::Scaled, Role::Centre, Role::Right};
  static constexpr Role kSizes[] = {Role::Kept, Role::Scaled};
  const std::span<const Role> candidates = position ? std::span<const Role>(kPositions) : std::span<const Role>(kSizes);
  std::optional<Role> found;
  int fits = 0;
  for (const Role role : candidates) {
    if (!Goes(role, position, before, after, axis)) continue;
    ++fits;
    found = role;
  }
  const Role rules_as_fit = rules == Role::Left ? Role::Scaled : rules;
  if (fits > 1) {
    for (const Role role : candidates)
      if (role == rules_as_fit && Goes(role, position, before, after, axis)) return rules;
    return std::nullopt;
  }
  if (found == Role::Scaled && position && rules == Role::Left) return Role::Left;
  return found;
}

// A pair's elements by path and occurrence, read.
struct ReadPair {
  ElementTree base, widescreen;
  std::optional<Index> base_index, widescreen_index;
  std::vector<std::uint32_t> base_occurrences;

  bool Read(const StockMatch& pair) {
    if (base.Build(pair.base) || widescreen.Build(pair.widescreen)) return false;
    base_index.emplace(base);
    widescreen_index.emplace(widescreen);
    base_occurrences = base.Occurrences();
    return true;
  }
  std::vector<std::pair<core::Number, core::Number>> Sizes(Attribute size, bool all) const {
    return ChangedSizes(base, base_occurrences, widescreen, *widescreen_index, size, all);
  }
};

}  // namespace

core::Number MakersFactor(const std::vector<StockMatch>& pairs) {
  std::vector<std::pair<core::Number, core::Number>> changed;
  for (const StockMatch& pair : pairs) {
    ReadPair read;
    if (!read.Read(pair)) continue;
    const auto widths = read.Sizes(Attribute::Width, false);
    changed.insert(changed.end(), widths.begin(), widths.end());
  }
  return changed.empty() ? 0 : PairFactor(changed, 0);
}

std::vector<std::optional<Learned>> LearnFromPair(const ElementTree& file, const std::vector<Anchoring>& anchors,
                                                  const StockMatch& pair, const Settings& settings,
                                                  Factors target) {
  std::vector<std::optional<Learned>> learned(file.Attributes().size());
  ReadPair read;
  if (!read.Read(pair)) return learned;
  const ElementTree& base = read.base;
  const ElementTree& widescreen = read.widescreen;
  // Widths: the factor of the changed ones (the makers scaled most widths);
  // where they changed none, the factor of their whole folder. Heights: of
  // all of them (the makers kept most heights: the canvas is 768 high at
  // every resolution).
  const auto widths = read.Sizes(Attribute::Width, false);
  const core::Number widths_factor =
      widths.empty() && pair.folder_factor != 0 ? pair.folder_factor : PairFactor(widths, target.across);
  const Factors own{widths_factor, PairFactor(read.Sizes(Attribute::Height, true), target.down)};
  // The screen's shape is its width: on a screen of another shape the makers'
  // hand placement, down as well as across, was made for theirs.
  const bool same_across = SameShape(own.across, target.across);
  const bool same_down = same_across && SameShape(own.down, target.down);

  const Axis own_across = AxisOfFactor(own.across, true, settings.from);
  const Axis own_down = AxisOfFactor(own.down, false, settings.from);

  const std::vector<std::uint32_t> occurrences = file.Occurrences();
  for (std::size_t i = 0; i < file.Elements().size(); ++i) {
    const Element& e = file.Elements()[i];
    const Element* stock = read.base_index->Find(file.PathOf(e), occurrences[i]);
    const Element* made = read.widescreen_index->Find(file.PathOf(e), occurrences[i]);
    if (!stock || !made) continue;
    for (std::uint32_t j = e.first_attribute; j < e.first_attribute + e.attribute_count; ++j) {
      const TreeAttribute& a = file.Attributes()[j];
      if (!a.which) continue;
      const TreeAttribute* before_attribute = base.Find(*stock, a.name);
      const TreeAttribute* after_attribute = widescreen.Find(*made, a.name);
      if (!before_attribute || !after_attribute) continue;
      const std::string_view made_text = widescreen.ValueOf(*after_attribute);
      const std::optional<core::Number> before = PlainNumberIn(base.ValueOf(*before_attribute));
      const std::optional<core::Number> after = PlainNumberIn(made_text);
      const std::optional<core::Number> now = PlainNumberIn(file.ValueOf(a));
      if (!before || !after || !now) continue;

      const bool across = IsHorizontal(*a.which);
      const bool position = IsPosition(*a.which);
      const Role rules = across ? anchors[i].across : anchors[i].down;
      const Role rules_role = position || rules == Role::Kept ? rules : Role::Scaled;
      const std::optional<Role> fit = Fit(position, *before, *after, across ? own_across : own_down, rules_role);
      // A 0 fits any anchor that keeps it; one that moved shows its anchor.
      const bool shows_anchor = *before != 0 || *after != 0;
      if (pair.anchors_only) {
        // What the makers kept (a window let stretch) is no anchor to carry on.
        if (fit && fit != Role::Kept && shows_anchor) learned[j] = Learned{*fit, Rule::StockChange, {}, *before == 0};
      } else if ((across ? same_across : same_down) && *now == *before) {
        const std::optional<PlainNumber> plain = FindPlainNumber(made_text);
        learned[j] = Learned{fit.value_or(rules_role), Rule::StockValue, made_text.substr(plain->begin, plain->size)};
      } else if (fit && shows_anchor) {
        learned[j] = Learned{*fit, Rule::StockChange, {}, *before == 0};
      }
    }
  }
  return learned;
}

}  // namespace layout
