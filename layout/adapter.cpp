#include "layout/adapter.h"

#include <cmath>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <stdexcept>

#include "core/number_reading.h"
#include "layout/number_text.h"
#include "layout/self_check.h"

namespace layout {
namespace {

// The game reads an included file line by line into a buffer of this size.
constexpr std::size_t kLongestLine = 4095;

// Which of the calculator's eight fields a value takes its result from, if
// the kind adapts it at all.
std::optional<core::Column> ColumnFor(Kind kind, Attribute attribute) {
  const bool horizontal = attribute == Attribute::X || attribute == Attribute::Width;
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

// At least as many as the file's geometry values, found without scanning:
// each `x=`, `y=`, `width=` or `height=`, in comments too. Reserving them at
// once keeps the records of a large file from being copied as they grow (the
// old and the new block together were the largest part of the memory).
std::size_t GeometryValuesAtMost(std::string_view bytes) {
  std::size_t count = 0;
  for (std::size_t eq = bytes.find('='); eq != std::string_view::npos; eq = bytes.find('=', eq + 1)) {
    std::size_t end = eq;
    while (end > 0 && (bytes[end - 1] == ' ' || bytes[end - 1] == '\t')) --end;
    const std::string_view before = bytes.substr(0, end);
    for (const std::string_view name : {"x", "y", "width", "height"}) {
      if (!before.ends_with(name)) continue;
      const std::size_t start = end - name.size();
      if (start == 0 || bytes[start - 1] == ' ' || bytes[start - 1] == '\t' || bytes[start - 1] == '\n' ||
          bytes[start - 1] == '\r' || bytes[start - 1] == '"' || bytes[start - 1] == '\'')
        ++count;
      break;
    }
  }
  return count;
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

std::string ProblemWith(const Settings& s) {
  if (!Positive(s.from.width) || !Positive(s.from.height))
    return "the original resolution needs a width and a height other than 0";
  if (!Positive(s.to.width) || !Positive(s.to.height))
    return "the new resolution needs a width and a height other than 0";
  core::Conversion c;
  try {
    c = core::ConversionBetween(s.from.width, s.from.height, s.to.width, s.to.height, s.exact_factors);
  } catch (const core::FloatingPointOverflow&) {
    return "the change factors overflow";
  }
  if (c.kx == 0) return "the width factor is shown as 0.000";
  if (c.ky == 0) return "the height factor is shown as 0.000";
  for (const Override& o : s.overrides)
    if (o.path.empty()) return "an element path for a role is empty";
  return {};
}

Adapter::Adapter(Settings settings) : settings_(std::move(settings)) {
  if (const std::string problem = ProblemWith(settings_); !problem.empty()) throw std::invalid_argument(problem);
  conversion_ = core::ConversionBetween(settings_.from.width, settings_.from.height, settings_.to.width,
                                        settings_.to.height, settings_.exact_factors);
}

const FileResult& Adapter::Adapt(std::string_view name, std::string_view bytes) {
  result_.input = bytes;
  result_.error.reset();
  result_.texture_descriptions = InTextureDescriptions(name);
  result_.values.clear();
  result_.texts.clear();
  bytes_ = bytes;
  open_.clear();
  path_.clear();
  texture_ids_ = false;
  line_offset_ = 0;
  line_ = 1;

  // Offsets are held in 32 bits.
  if (bytes.size() > std::numeric_limits<std::uint32_t>::max()) {
    result_.error = FileError{1, "too large for a layout file"};
    return result_;
  }
  // A file the scanner refuses for its size needs no room.
  if (bytes.size() <= kLargestFile) result_.values.reserve(GeometryValuesAtMost(bytes));
  if (const std::optional<ScanError> error = scanner_.Scan(bytes, *this)) {
    result_.values.clear();
    result_.error = FileError{LineOf(bytes, error->offset), error->message};
    return result_;
  }
  Finish(bytes);
  return result_;
}

void Adapter::Finish(std::string_view bytes) {
  if (texture_ids_) result_.texture_descriptions = true;
  if (result_.texture_descriptions) result_.values.clear();

  // The output is made twice, here to check it and later to write it: no
  // copy of the file is ever held.
  Checks checks(bytes, result_.values);
  result_.WriteOutput(checks);
  if (const std::optional<std::size_t> line = checks.lines.Found()) {
    result_.error = FileError{*line, "line " + std::to_string(*line) + " would be 4096 bytes or longer"};
  } else if (!checks.comparison.Same()) {
    result_.error = FileError{1, "the adapted text differs from the file outside the changed numbers"};
  }
  if (result_.error) result_.values.clear();
}

void Adapter::Open(const StartTag& tag) {
  const Frame* parent = open_.empty() ? nullptr : &open_.back();
  Frame frame{};
  if (!path_.empty()) path_ += '/';
  path_ += tag.name;
  frame.path_size = path_.size();

  const ScannedAttribute* geometry[4] = {};
  bool has_id = false;
  for (const ScannedAttribute& a : tag.attributes) {
    if (const std::optional<Attribute> which = AttributeNamed(a.name))
      geometry[static_cast<int>(*which)] = &a;
    else if (a.name == "id")
      has_id = true;
  }
  const bool texture = tag.name == "texture";
  if (texture && has_id) texture_ids_ = true;
  const auto plain_equals = [this](const ScannedAttribute* a, core::Number wanted, bool absent_passes) {
    if (!a) return absent_passes;
    const std::optional<PlainNumber> n = FindPlainNumber(a->value);
    if (!n) return false;
    const std::optional<core::Number> value = ReadNumber(a->value.substr(n->begin, n->size));
    return value && *value == wanted;
  };
  const bool positioned = geometry[0] || geometry[1] || geometry[2] || geometry[3];
  const bool wrapper = positioned && plain_equals(geometry[0], 0, true) && plain_equals(geometry[1], 0, true) &&
                       plain_equals(geometry[2], settings_.from.width, false) &&
                       plain_equals(geometry[3], settings_.from.height, false);
  const bool inside_positioned = parent && parent->children_inside_positioned;
  frame.children_inside_positioned = inside_positioned || (positioned && !wrapper);
  frame.in_texture = texture || (parent && parent->in_texture);

  // The deepest path named wins. A <texture> takes only a role given to
  // itself: its rectangle lies in an image, whatever its element's role.
  for (const Override& o : settings_.overrides)
    if (o.path == path_) frame.override_role = o.role;
  if (!frame.override_role && parent && !texture) frame.override_role = parent->override_role;
  open_.push_back(frame);

  // In the order of the bytes, as the lines are counted and the output made.
  const bool text = tag.name == "text";
  for (const ScannedAttribute& a : tag.attributes) {
    const std::optional<Attribute> named = AttributeNamed(a.name);
    if (!named) continue;
    const Attribute which = *named;
    const bool size = which == Attribute::Width || which == Attribute::Height;
    Role role = Role::Coordinate;
    if (frame.override_role)
      role = *frame.override_role;
    else if (frame.in_texture || wrapper)
      role = Role::Unchanged;
    else if (size || text || inside_positioned)
      role = Role::Length;
    Consider(a, which, role, geometry);
  }
}

void Adapter::Close() {
  open_.pop_back();
  path_.resize(open_.empty() ? 0 : open_.back().path_size);
}

std::optional<core::Number> Adapter::ReadNumber(std::string_view token) {
  scratch_.assign(token.begin(), token.end());
  core::Number value;
  if (!core::TryParseNumber(scratch_, u'.', value)) return std::nullopt;
  return value;
}

std::uint32_t Adapter::Store(std::string_view text) {
  const auto begin = static_cast<std::uint32_t>(result_.texts.size());
  result_.texts.append(text);
  return begin;
}

std::uint32_t Adapter::StorePath() {
  Frame& frame = open_.back();
  if (!frame.path_stored) {
    frame.path_begin = Store(path_);
    frame.path_stored = true;
  }
  return frame.path_begin;
}

void Adapter::Consider(const ScannedAttribute& attribute, Attribute which, Role role,
                       const ScannedAttribute* const (&geometry)[4]) {
  Value v{};
  v.attribute = which;
  v.role = role;
  v.note = Note::None;
  v.path_begin = StorePath();
  v.path_size = static_cast<std::uint32_t>(path_.size());

  std::string_view old = attribute.value;
  std::size_t offset = attribute.value_offset;
  const std::optional<core::Column> column = ColumnFor(settings_.kind, which);
  const std::optional<PlainNumber> number = FindPlainNumber(old);
  if (number) {
    old = old.substr(number->begin, number->size);
    offset += number->begin;
  }
  v.offset = static_cast<std::uint32_t>(offset);
  // Lines are counted from where the last value's count stopped.
  for (const char* p; (p = static_cast<const char*>(std::memchr(bytes_.data() + line_offset_, '\n',
                                                                 offset - line_offset_)));) {
    ++line_;
    line_offset_ = static_cast<std::size_t>(p - bytes_.data()) + 1;
  }
  line_offset_ = offset;
  v.line = static_cast<std::uint32_t>(line_);
  v.old_size = static_cast<std::uint32_t>(old.size());

  const auto record = [this, &v] { result_.values.push_back(v); };
  if (role == Role::Unchanged || !column) return record();
  if (!number) {
    v.note = Note::NotANumber;
    return record();
  }
  const std::optional<core::Number> source = ReadNumber(old);
  if (!source) {
    v.note = Note::Overflow;
    return record();
  }
  // The calculator converts no zero.
  if (*source == 0) return record();

  const core::Row row = role == Role::Coordinate ? core::Row::Coordinate : core::Row::Length;
  core::Number result;
  try {
    result = core::Result(conversion_, row, *column, *source);
  } catch (const core::FloatingPointOverflow&) {
    v.note = Note::Overflow;
    return record();
  }
  v.new_begin = static_cast<std::uint32_t>(result_.texts.size());
  AppendNumberText(result_.texts, result, number->decimals);
  v.new_size = static_cast<std::uint32_t>(result_.texts.size() - v.new_begin);
  v.changed = result_.NewText(v) != result_.OldText(v);
  if (!v.changed) v.new_size = 0;

  // A position on the canvas that starts or ends at its edge, or beyond.
  if (role == Role::Coordinate && (which == Attribute::X || which == Attribute::Y)) {
    const bool x = which == Attribute::X;
    const core::Number canvas = x ? settings_.from.width : settings_.from.height;
    const ScannedAttribute* extent_attribute = geometry[static_cast<int>(x ? Attribute::Width : Attribute::Height)];
    std::optional<core::Number> extent;
    if (extent_attribute)
      if (const std::optional<PlainNumber> e = FindPlainNumber(extent_attribute->value))
        extent = ReadNumber(extent_attribute->value.substr(e->begin, e->size));
    if (*source < 0 || *source >= canvas || (extent && *source + *extent >= canvas)) v.note = Note::AtEdge;
  }
  record();
}

}  // namespace layout
