#include "layout/adapter.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>

#include "core/number_reading.h"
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

// The factor a length is multiplied by, as the calculator computes it for a
// canvas-wide length.
core::Number LengthFactor(const core::Conversion& c, Kind kind, Attribute a, core::Number side) {
  const std::optional<core::Column> column = ColumnFor(kind, a);
  if (!column) return 1;
  return core::Result(c, core::Row::Length, *column, side) / side;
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
  result_.texts.clear();
  bytes_ = bytes;
  line_offset_ = 0;
  line_ = 1;

  // Offsets are held in 32 bits.
  if (bytes.size() > std::numeric_limits<std::uint32_t>::max()) {
    result_.error = Refusal(1, {Problem::TooLarge, {std::to_string(std::numeric_limits<std::uint32_t>::max() >> 20)}});
    return result_;
  }
  if (const std::optional<ScanError> error = tree_.Build(bytes)) {
    result_.error = FileError{LineOf(bytes, error->offset), error->message, error->reason};
    return result_;
  }
  if (result_.texture_descriptions || DescribesTextures(tree_)) {
    result_.texture_descriptions = true;
    Finish(bytes);
    return result_;
  }

  file_.assign(name);
  for (char& c : file_)
    if (c == '\\') c = '/';
  inference_.Run(tree_, file_, settings_, applied_, anchors_);
  for (std::size_t i = 0; i < applied_.size(); ++i)
    if (applied_[i]) applied_ever_[i] = true;
  learned_.clear();
  if (stock) {
    const Factors target{LengthFactor(conversion_, settings_.kind, Attribute::Width, settings_.from.width),
                         LengthFactor(conversion_, settings_.kind, Attribute::Height, settings_.from.height)};
    learned_ = LearnFromPair(tree_, anchors_, *stock, settings_, target);
  }

  const std::vector<Element>& elements = tree_.Elements();
  const std::vector<TreeAttribute>& attributes = tree_.Attributes();
  stored_paths_.assign(elements.size(), UINT32_MAX);
  result_.values.reserve(tree_.ValueCount() + (settings_.stretch ? elements.size() : 0));
  for (std::size_t i = 0; i < elements.size(); ++i) {
    const Element& e = elements[i];
    bool width_scaled = false;
    for (std::uint32_t j = e.first_attribute; j < e.first_attribute + e.attribute_count; ++j) {
      const TreeAttribute& a = attributes[j];
      if (!a.which) continue;
      if (stored_paths_[i] == UINT32_MAX) stored_paths_[i] = Store(tree_.PathOf(e));
      Consider(e, stored_paths_[i], a, *a.which, DecisionFor(i, j, *a.which));
      const Value& v = result_.values.back();
      if (v.attribute == Attribute::Width) width_scaled = v.changed && v.role != Role::Kept;
    }
    if (settings_.stretch && width_scaled && WantsStretch(e)) AddStretch(e, stored_paths_[i]);
  }
  Finish(bytes);
  return result_;
}

Adapter::Decision Adapter::DecisionFor(std::size_t element, std::size_t attribute, Attribute which) const {
  const Anchoring& a = anchors_[element];
  const bool picture = a.across_rule == Rule::FullScreenPicture;
  if (!learned_.empty() && learned_[attribute]) {
    const Learned& l = *learned_[attribute];
    return {l.role, l.rule, l.makers_text, picture};
  }
  const bool across = IsHorizontal(which);
  const Role anchor = across ? a.across : a.down;
  const Rule rule = across ? a.across_rule : a.down_rule;
  if (IsPosition(which)) return {anchor, rule, {}, picture};
  // Sizes and what follows the width are scaled unless their direction is kept.
  if (anchor == Role::Kept) return {Role::Kept, rule, {}, picture};
  const bool companion = !IsGeometry(which);
  return {Role::Scaled, companion ? Rule::Companion : rule, {}, picture};
}

// An element that draws a texture: without stretch the game draws the
// texture at its own size. Frames are drawn in pieces that must not stretch.
bool Adapter::WantsStretch(const Element& e) const {
  return e.texture_children > 0 && !tree_.Find(e, "stretch") && e.tag.find("frame") == std::string_view::npos;
}

void Adapter::AddStretch(const Element& e, std::uint32_t path_begin) {
  const std::size_t end = e.attributes_end;
  Value v{};
  v.attribute = Attribute::Stretch;
  v.role = Role::Scaled;
  v.rule = Rule::StretchAdded;
  v.offset = static_cast<std::uint32_t>(end);
  CountLinesTo(end);
  v.line = static_cast<std::uint32_t>(line_);
  v.path_begin = path_begin;
  v.path_size = e.path_size;
  v.new_begin = Store(kStretchText);
  v.new_size = static_cast<std::uint32_t>(kStretchText.size());
  v.changed = true;
  result_.values.push_back(v);
}

void Adapter::Finish(std::string_view bytes) {
  if (result_.texture_descriptions) result_.values.clear();

  // The output is made twice, here to check it and later to write it: no
  // copy of the file is ever held.
  Checks checks(bytes, result_.values);
  result_.WriteOutput(checks);
  if (const std::optional<std::size_t> line = checks.lines.Found()) {
    result_.error = Refusal(*line, {Problem::LineTooLong, {std::to_string(*line)}});
  } else if (!checks.comparison.Same()) {
    result_.error = Refusal(1, {Problem::OutsideNumbersChanged, {}});
  }
  if (result_.error) result_.values.clear();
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

// The new value by the anchor, with the calculator's arithmetic: a length as
// the calculator's length, a centred position as its coordinate, a position
// from the far edge as the canvas less the calculator's length of the gap.
std::optional<core::Number> Adapter::Compute(Attribute which, Role role, core::Number source) const {
  const std::optional<core::Column> column = ColumnFor(settings_.kind, which);
  if (!column) return std::nullopt;
  const auto length = [&](core::Number n) { return core::Result(conversion_, core::Row::Length, *column, n); };
  if (!IsPosition(which)) return length(source);
  switch (role) {
    case Role::Left:
    case Role::Scaled:
      return length(source);
    case Role::Centre:
      return core::Result(conversion_, core::Row::Coordinate, *column, source);
    case Role::Right: {
      const core::Number side = which == Attribute::X ? settings_.from.width : settings_.from.height;
      return side - length(side - source);
    }
    case Role::Kept:
      break;
  }
  return std::nullopt;
}

void Adapter::Consider(const Element& element, std::uint32_t path_begin, const TreeAttribute& attribute,
                       Attribute which, Decision decision) {
  Value v{};
  v.path_begin = path_begin;
  v.attribute = which;
  v.role = decision.role;
  v.rule = decision.rule;
  v.note = Note::None;
  v.path_size = element.path_size;

  std::string_view old = attribute.value;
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
  if (!makers && (decision.role == Role::Kept || !ColumnFor(settings_.kind, which))) return record();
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
  // A full-screen picture moves its 0 to centre it.
  const bool picture_start = decision.rule == Rule::FullScreenPicture && IsPosition(which);
  if (source == 0 && !picture_start && !makers) {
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
  const bool on_canvas = (decision.role == Role::Left || decision.role == Role::Centre || decision.role == Role::Right) &&
                         !decision.picture;
  if (on_canvas && IsPosition(which)) {
    const bool x = which == Attribute::X;
    const core::Number canvas = x ? settings_.from.width : settings_.from.height;
    const std::optional<core::Number> extent = tree_.NumberOf(element, x ? Attribute::Width : Attribute::Height);
    if (source < 0 || source >= canvas || (extent && source + *extent >= canvas)) v.note = Note::AtEdge;
  }
  record();
}

}  // namespace layout
