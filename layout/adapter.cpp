#include "layout/adapter.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <stdexcept>

#include "core/number_reading.h"
#include "layout/engine_files.h"
#include "layout/number_text.h"
#include "layout/self_check.h"
#include "layout/value_rows.h"

namespace layout {
namespace {

// The game reads an included file line by line into a buffer of this size.
constexpr std::size_t kLongestLine = 4095;

// Which of the calculator's eight fields a value takes its result from, if
// the kind adapts it at all.
std::optional<core::Column> ColumnFor(Kind kind, Attribute attribute) {
  const bool horizontal = IsHorizontal(attribute);
  switch (kind) {
    case Kind::XY:
      return horizontal ? core::Column::X : core::Column::Y;
    case Kind::XofY:
      if (horizontal) return core::Column::XofY;
      return std::nullopt;
    case Kind::YofX:
      if (!horizontal) return core::Column::YofX;
      return std::nullopt;
  }
  return std::nullopt;
}

FileError Refusal(std::size_t line, Reason reason) {
  std::string message = EnglishText(reason);
  return FileError{line, std::move(message), std::move(reason)};
}

bool Positive(core::Number size) { return std::isfinite(size) && size != 0; }

// Finds the first line of 4096 bytes or more (its terminator not counted)
// in the bytes put.
class LongLineSearch : public ByteSink {
 public:
  void Put(std::string_view piece) override {
    while (!found_) {
      const std::size_t end = piece.find('\n');
      length_ += end == std::string_view::npos ? piece.size() : end;
      if (length_ > kLongestLine) found_ = line_;
      if (end == std::string_view::npos) return;
      piece.remove_prefix(end + 1);
      length_ = 0;
      ++line_;
    }
  }
  std::optional<std::size_t> Found() const { return found_; }

 private:
  std::size_t line_ = 1;
  std::size_t length_ = 0;
  std::optional<std::size_t> found_;
};

// Both checks on one pass over the output.
class Checks : public ByteSink {
 public:
  Checks(std::string_view input, std::span<const Value> values) : comparison(input, values) {}
  void Put(std::string_view piece) override {
    lines.Put(piece);
    comparison.Put(piece);
  }
  LongLineSearch lines;
  MaskedComparison comparison;
};

// A file of texture rectangles: its <texture> entries carry an `id`.
bool DescribesTextures(const ElementTree& tree) {
  for (const Element& e : tree.Elements())
    if (e.tag == "texture" && tree.Find(e, "id")) return true;
  return false;
}

// A picture covering the screen, alone or in panels: it may start at 0 and
// end at the edge, and its 0 moves when it is centred.
bool CoversTheScreen(Rule rule) { return rule == Rule::FullScreenPicture || rule == Rule::FullScreenPanels; }

// The factor a length is multiplied by, as the calculator computes it for a
// canvas-wide length.
core::Number LengthFactor(const std::optional<Axis>& axis) {
  if (!axis) return 1;
  return Sized(Role::Scaled, axis->Side(), *axis) / axis->Side();
}

std::optional<Axis> AxisOf(const core::Conversion& conversion, Kind kind, Attribute direction) {
  const std::optional<core::Column> column = ColumnFor(kind, direction);
  if (!column) return std::nullopt;
  return Axis{conversion, *column};
}

}  // namespace

bool InTextureDescriptions(std::string_view path) {
  for (std::size_t at = path.find("textures_descr"); at != std::string_view::npos;
       at = path.find("textures_descr", at + 1)) {
    const std::size_t end = at + std::strlen("textures_descr");
    const bool starts = at == 0 || path[at - 1] == '/' || path[at - 1] == '\\';
    const bool ends = end < path.size() && (path[end] == '/' || path[end] == '\\');
    if (starts && ends) return true;
  }
  return false;
}

std::optional<SettingsProblem> ProblemOf(const Settings& s) {
  if (!Positive(s.from.width) || !Positive(s.from.height)) return SettingsProblem::NoOriginalSize;
  if (!Positive(s.to.width) || !Positive(s.to.height)) return SettingsProblem::NoNewSize;
  core::Conversion c;
  try {
    c = core::ConversionBetween(s.from.width, s.from.height, s.to.width, s.to.height, s.exact_factors);
  } catch (const core::FloatingPointOverflow&) {
    return SettingsProblem::FactorsOverflow;
  }
  if (c.kx == 0) return SettingsProblem::WidthFactorZero;
  if (c.ky == 0) return SettingsProblem::HeightFactorZero;
  for (const Override& o : s.overrides)
    if (o.path.empty()) return SettingsProblem::EmptyAnchorPath;
  return std::nullopt;
}

std::string ProblemWith(const Settings& s) {
  struct Row {
    SettingsProblem value;
    std::string_view english;
  };
  static constexpr Row kEnglish[] = {
      {SettingsProblem::NoOriginalSize, "the original resolution needs a width and a height other than 0"},
      {SettingsProblem::NoNewSize, "the new resolution needs a width and a height other than 0"},
      {SettingsProblem::FactorsOverflow, "the change factors overflow"},
      {SettingsProblem::WidthFactorZero, "the width factor is shown as 0.000"},
      {SettingsProblem::HeightFactorZero, "the height factor is shown as 0.000"},
      {SettingsProblem::EmptyAnchorPath, "an element path for a role is empty"},
  };
  static_assert(RowsInValueOrder(kEnglish, SettingsProblem::EmptyAnchorPath));
  const std::optional<SettingsProblem> problem = ProblemOf(s);
  return problem ? std::string(RowOf(kEnglish, *problem).english) : std::string();
}

bool ChangesHeights(Kind kind, const core::Conversion& c) {
  switch (kind) {
    case Kind::XY:
      return c.ky != 1;
    case Kind::YofX:
      return c.ky != c.kx;
    case Kind::XofY:
      break;
  }
  return false;
}

Adapter::Adapter(Settings settings) : settings_(std::move(settings)) {
  if (const std::string problem = ProblemWith(settings_); !problem.empty()) throw std::invalid_argument(problem);
  conversion_ = core::ConversionBetween(settings_.from.width, settings_.from.height, settings_.to.width,
                                        settings_.to.height, settings_.exact_factors);
  across_ = AxisOf(conversion_, settings_.kind, Attribute::X);
  down_ = AxisOf(conversion_, settings_.kind, Attribute::Y);
  applied_ever_.resize(settings_.overrides.size());
}

std::vector<Override> Adapter::Unapplied() const {
  std::vector<Override> unapplied;
  for (std::size_t i = 0; i < settings_.overrides.size(); ++i)
    if (!applied_ever_[i]) unapplied.push_back(settings_.overrides[i]);
  return unapplied;
}

const FileResult& Adapter::Adapt(std::string_view name, std::string_view bytes, const StockMatch* stock) {
  result_.input = bytes;
  result_.error.reset();
  result_.texture_descriptions = InTextureDescriptions(name);
  result_.values.clear();
  result_.tears.clear();
  result_.texts.clear();
  bytes_ = bytes;
  line_offset_ = 0;
  line_ = 1;

  // Offsets are held in 32 bits.
  if (bytes.size() > std::numeric_limits<std::uint32_t>::max()) {
    result_.error = Refusal(1, {Problem::TooLarge, {std::to_string(std::numeric_limits<std::uint32_t>::max() >> 20)}});
    return result_;
  }
  if (const std::optional<ScanError> error = result_.tree.Build(bytes)) {
    result_.error = FileError{LineOf(bytes, error->offset), error->message, error->reason};
    return result_;
  }
  if (result_.texture_descriptions || DescribesTextures(result_.tree)) {
    result_.texture_descriptions = true;
    Finish(bytes);
    return result_;
  }

  file_.assign(name);
  for (char& c : file_)
    if (c == '\\') c = '/';
  inference_.Run(result_.tree, file_, settings_, applied_, anchors_);
  for (std::size_t i = 0; i < applied_.size(); ++i)
    if (applied_[i]) applied_ever_[i] = true;
  learned_.clear();
  if (stock) {
    const Factors target{LengthFactor(across_), LengthFactor(down_)};
    learned_ = LearnFromPair(result_.tree, anchors_, *stock, settings_, target);
    KeepLearnedWindowsWhole();
  }

  const std::vector<Element>& elements = result_.tree.Elements();
  const std::vector<TreeAttribute>& attributes = result_.tree.Attributes();
  result_.values.reserve(result_.tree.ValueCount() + (settings_.stretch ? elements.size() : 0));
  for (std::size_t i = 0; i < elements.size(); ++i) {
    const Element& e = elements[i];
    bool width_scaled = false;
    for (const Attribute position : {Attribute::X, Attribute::Y})
      if (!e.Has(position)) InsertIfMoved(e, i, position);
    for (std::uint32_t j = e.first_attribute; j < e.first_attribute + e.attribute_count; ++j) {
      const TreeAttribute& a = attributes[j];
      if (!a.which) continue;
      Consider(e, a, *a.which, DecisionFor(i, j, *a.which));
      const Value& v = result_.values.back();
      if (v.attribute == Attribute::Width) width_scaled = v.changed && v.role != Role::Kept;
    }
    if (settings_.stretch && width_scaled && WantsStretch(e)) AddStretch(e);
  }
  FlagTornWindows();
  Finish(bytes);
  return result_;
}

// The makers' anchors learned element by element can take a window apart
// where they are applied at another factor than theirs: a part placed from
// the left on a picture they centred. A window whose picture's own anchor
// the makers' change does not show takes the one its learned parts agree
// on. Then a part learned so takes the anchor learned for its window's
// picture (the full-screen one too), and a part the rules anchor with its
// window the picture's anchor, learned or not.
void Adapter::KeepLearnedWindowsWhole() {
  const Windows& windows = inference_.windows();
  const std::vector<Element>& elements = result_.tree.Elements();
  const auto learned_x = [&](std::size_t element) -> std::optional<Learned>* {
    const TreeAttribute* x = result_.tree.Find(elements[element], Attribute::X);
    if (!x) return nullptr;
    std::optional<Learned>& learned = learned_[static_cast<std::size_t>(x - result_.tree.Attributes().data())];
    return learned ? &learned : nullptr;
  };
  // The anchor each unlearned window's parts agree on, none where they differ.
  std::map<std::uint32_t, std::optional<Role>> agreed;
  for (std::uint32_t i = 0; i < elements.size(); ++i) {
    if (windows.background[i] == Element::kNone) continue;
    const std::uint32_t picture = WindowPicture(windows, i);
    const std::optional<Learned>* own = learned_x(i);
    if (learned_x(picture) || !own || (*own)->rule != Rule::StockChange) continue;
    const auto [it, first] = agreed.try_emplace(picture, (*own)->role);
    if (!first && it->second != (*own)->role) it->second.reset();
  }
  for (const auto& [picture, role] : agreed)
    if (Anchoring& window = anchors_[picture];
        role && Moves(*role) && *role != window.across && window.across_rule != Rule::Given) {
      window.across = *role;
      window.across_rule = Rule::WithWindow;
    }
  for (std::uint32_t i = 0; i < elements.size(); ++i) {
    const bool on_window = windows.background[i] != Element::kNone;
    const std::uint32_t picture = on_window ? WindowPicture(windows, i) : windows.screen[i];
    if (picture == Element::kNone) continue;
    const std::optional<Learned>* window_learned = learned_x(picture);
    if (!on_window && !window_learned) continue;
    const Role window = window_learned ? (*window_learned)->role : anchors_[picture].across;
    if (!Moves(window)) continue;
    if (std::optional<Learned>* own = learned_x(i)) {
      if (window_learned && (*own)->rule == Rule::StockChange && (*own)->role != window)
        **own = {window, Rule::WithWindow, {}};
    } else if (anchors_[i].across_rule == Rule::WithWindow) {
      anchors_[i].across = window;
    }
  }
}

// Flags each window the file's values take apart, on the value of the
// part that leaves it.
void Adapter::FlagTornWindows() {
  const Windows& windows = inference_.windows();
  const bool any = !windows.panels.empty() || std::any_of(windows.background.begin(), windows.background.end(),
                                                          [](std::uint32_t b) { return b != Element::kNone; });
  if (!any) return;
  LandingsOf(result_, settings_, settings_.from, settings_.to, landings_);
  TearsOf(windows, landings_, result_.values, result_.tears);
  for (const Tear& tear : result_.tears) {
    Note& note = result_.values[tear.value].note;
    if (note == Note::None || note == Note::AtEdge) note = Note::Torn;
  }
}

Adapter::Decision Adapter::DecisionFor(std::size_t element, std::size_t attribute, Attribute which) const {
  if (const std::optional<Rule> engine = EngineReads(settings_.engine, result_.tree.Elements()[element], which))
    return {Role::Kept, *engine, {}, false};
  if (!learned_.empty() && learned_[attribute]) {
    const Learned& l = *learned_[attribute];
    return {l.role, l.rule, l.makers_text, CoversTheScreen(anchors_[element].across_rule), l.moves_zero};
  }
  return RulesDecision(element, which);
}

Adapter::Decision Adapter::RulesDecision(std::size_t element, Attribute which) const {
  const Anchoring& a = anchors_[element];
  const bool picture = CoversTheScreen(a.across_rule);
  const bool across = IsHorizontal(which);
  const Role anchor = across ? a.across : a.down;
  const Rule rule = across ? a.across_rule : a.down_rule;
  if (IsPosition(which)) return {anchor, rule, {}, picture, rule == Rule::WithWindow && MovesWithItsZero(element)};
  // Sizes and what follows the width are scaled unless their direction is kept.
  if (anchor == Role::Kept) return {Role::Kept, rule, {}, picture};
  const bool companion = !IsGeometry(which);
  return {Role::Scaled, companion ? Rule::Companion : rule, {}, picture};
}

// An element that draws a texture: without stretch the game draws the
// texture at its own size. Frames are drawn in pieces that must not stretch.
bool Adapter::WantsStretch(const Element& e) const {
  return e.texture_children > 0 && !result_.tree.Find(e, "stretch") && e.tag.find("frame") == std::string_view::npos;
}

void Adapter::AddStretch(const Element& e) {
  const std::size_t end = e.attributes_end;
  Value v{};
  v.attribute = Attribute::Stretch;
  v.role = Role::Scaled;
  v.rule = Rule::StretchAdded;
  v.offset = static_cast<std::uint32_t>(end);
  CountLinesTo(end);
  v.line = static_cast<std::uint32_t>(line_);
  v.path_begin = e.path_begin;
  v.path_size = e.path_size;
  v.new_begin = Store(kStretchText);
  v.new_size = static_cast<std::uint32_t>(kStretchText.size());
  v.changed = true;
  result_.values.push_back(v);
}

void Adapter::Finish(std::string_view bytes) {
  if (result_.texture_descriptions) {
    result_.values.clear();
    result_.tears.clear();
  }

  // The output is made twice, here to check it and later to write it: no
  // copy of the file is ever held.
  Checks checks(bytes, result_.values);
  result_.WriteOutput(checks);
  if (const std::optional<std::size_t> line = checks.lines.Found()) {
    result_.error = Refusal(*line, {Problem::LineTooLong, {std::to_string(*line)}});
  } else if (!checks.comparison.Same()) {
    result_.error = Refusal(1, {Problem::OutsideNumbersChanged, {}});
  }
  if (result_.error) {
    result_.values.clear();
    result_.tears.clear();
  }
}

std::uint32_t Adapter::Store(std::string_view text) {
  const auto begin = static_cast<std::uint32_t>(result_.texts.size());
  result_.texts.append(text);
  return begin;
}

void Adapter::CountLinesTo(std::size_t offset) {
  // Lines are counted from where the last value's count stopped.
  for (const char* p; (p = static_cast<const char*>(std::memchr(bytes_.data() + line_offset_, '\n',
                                                                 offset - line_offset_)));) {
    ++line_;
    line_offset_ = static_cast<std::size_t>(p - bytes_.data()) + 1;
  }
  line_offset_ = offset;
}

const Axis* Adapter::AxisFor(Attribute which) const {
  const std::optional<Axis>& axis = IsHorizontal(which) ? across_ : down_;
  return axis ? &*axis : nullptr;
}

// The new value by the anchor (see Moved); none for a value the kind or
// the anchor leaves alone.
std::optional<core::Number> Adapter::Compute(Attribute which, Role role, core::Number source) const {
  const Axis* axis = AxisFor(which);
  if (!axis || role == Role::Kept) return std::nullopt;
  return IsPosition(which) ? Moved(role, source, *axis) : Sized(role, source, *axis);
}

// A 0 stays 0: an offset at its parent's origin, an edge at the canvas's.
// Zeros move where moving the element is what its anchor is for: the start
// of a full-screen picture (or of its panels, or of a picture on them),
// centred; a 0 the makers moved; and an element the user placed from the
// left, the centre or the right as a whole.
bool Adapter::ZeroStays(const Decision& decision, Attribute which) {
  if (!IsPosition(which)) return true;
  return !(CoversTheScreen(decision.rule) || decision.zero_moves || (decision.rule == Rule::Given && Moves(decision.role)));
}

// A picture on a window whose own 0 moves (a full-screen picture, alone or
// in panels) is part of that picture: its 0 moves with it.
bool Adapter::MovesWithItsZero(std::size_t element) const {
  const std::vector<Element>& elements = result_.tree.Elements();
  const std::uint32_t window = WindowPicture(inference_.windows(), static_cast<std::uint32_t>(element));
  return elements[element].texture_children > 0 && window != Element::kNone &&
         CoversTheScreen(anchors_[window].across_rule);
}

// The game reads an absent position as 0; where the element's anchor moves
// that 0, the number is written in, right after the element's name.
void Adapter::InsertIfMoved(const Element& element, std::size_t index, Attribute position) {
  if (EngineReads(settings_.engine, element, position)) return;
  const Decision decision = RulesDecision(index, position);
  if (ZeroStays(decision, position)) return;
  std::optional<core::Number> moved;
  try {
    moved = Compute(position, decision.role, 0);
  } catch (const core::FloatingPointOverflow&) {
    return;  // the element's own values say so
  }
  if (!moved) return;
  std::string number;
  AppendNumberText(number, *moved, 0);
  if (number == "0") return;

  Value v{};
  v.attribute = position;
  v.role = decision.role;
  v.rule = Rule::PositionInserted;
  v.note = Note::None;
  v.offset = element.name_end;
  CountLinesTo(v.offset);
  v.line = static_cast<std::uint32_t>(line_);
  v.path_begin = element.path_begin;
  v.path_size = element.path_size;
  v.new_begin = static_cast<std::uint32_t>(result_.texts.size());
  ((result_.texts += InsertedPositionHead(position)) += number) += kInsertedPositionTail;
  v.new_size = static_cast<std::uint32_t>(result_.texts.size() - v.new_begin);
  v.changed = true;
  result_.values.push_back(v);
}

void Adapter::Consider(const Element& element, const TreeAttribute& attribute, Attribute which, Decision decision) {
  Value v{};
  v.path_begin = element.path_begin;
  v.attribute = which;
  v.role = decision.role;
  v.rule = decision.rule;
  v.note = Note::None;
  v.path_size = element.path_size;

  std::string_view old = result_.tree.ValueOf(attribute);
  std::size_t offset = attribute.offset;
  const std::optional<PlainNumber> number = FindPlainNumber(old);
  if (number) {
    old = old.substr(number->begin, number->size);
    offset += number->begin;
  }
  v.offset = static_cast<std::uint32_t>(offset);
  CountLinesTo(offset);
  v.line = static_cast<std::uint32_t>(line_);
  v.old_size = static_cast<std::uint32_t>(old.size());

  const auto record = [this, &v] { result_.values.push_back(v); };
  const bool makers = decision.rule == Rule::StockValue;
  if (!makers && (decision.role == Role::Kept || !AxisFor(which))) return record();
  if (!number) {
    v.note = Note::NotANumber;
    return record();
  }
  std::u16string text(old.begin(), old.end());
  core::Number source;
  if (!core::TryParseNumber(text, u'.', source)) {
    v.note = Note::Overflow;
    return record();
  }
  if (source == 0 && !makers && ZeroStays(decision, which)) {
    v.rule = Rule::Zero;
    return record();
  }

  v.new_begin = static_cast<std::uint32_t>(result_.texts.size());
  if (makers) {
    result_.texts += decision.makers_text;
  } else {
    std::optional<core::Number> result;
    try {
      result = Compute(which, decision.role, source);
    } catch (const core::FloatingPointOverflow&) {
      v.note = Note::Overflow;
      return record();
    }
    if (!result) return record();
    AppendNumberText(result_.texts, *result, number->decimals);
  }
  v.new_size = static_cast<std::uint32_t>(result_.texts.size() - v.new_begin);
  v.changed = result_.NewText(v) != result_.OldText(v);
  if (!v.changed) {
    result_.texts.resize(v.new_begin);
    v.new_size = 0;
  }

  // A position on the canvas that starts or ends at its edge, or beyond.
  const bool on_canvas = Moves(decision.role) && !decision.picture;
  if (on_canvas && IsPosition(which)) {
    const bool x = which == Attribute::X;
    const core::Number canvas = x ? settings_.from.width : settings_.from.height;
    if (EdgeReached(result_.tree.SpanOf(element, x), canvas)) v.note = Note::AtEdge;
  }
  record();
}

}  // namespace layout
