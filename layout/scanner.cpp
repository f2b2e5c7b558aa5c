#include "layout/scanner.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace layout {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Tables of what a byte is: the scan looks at every byte of a tag.
struct ByteKinds {
  std::array<bool, 256> blank{}, ends_name{};
};
constexpr ByteKinds kByteKinds = [] {
  ByteKinds kinds;
  for (const unsigned char c : {' ', '\t', '\r', '\n'}) kinds.blank[c] = kinds.ends_name[c] = true;
  for (const unsigned char c : {'/', '>', '='}) kinds.ends_name[c] = true;
  return kinds;
}();

bool IsBlank(char c) { return kByteKinds.blank[static_cast<unsigned char>(c)]; }

// Bytes below 0x20 other than tab, line feed and carriage return do not occur
// in text of any 8-bit encoding.
bool IsControl(char c) {
  const auto u = static_cast<unsigned char>(c);
  return u < 0x20 && c != '\t' && c != '\n' && c != '\r';
}

// Where the first control byte is; npos when there is none. Every byte of a
// file is looked at, so sixteen at a time, as the processor's vector
// instructions compare them: only a block holding a control byte is looked
// into byte by byte.
std::size_t FirstControl(std::string_view bytes) {
  using Block = unsigned char __attribute__((vector_size(16)));
  constexpr Block kSpace = {0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20,
                            0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20};
  std::size_t at = 0;
  for (; at + sizeof(Block) <= bytes.size(); at += sizeof(Block)) {
    Block block;
    std::memcpy(&block, bytes.data() + at, sizeof block);
    const auto control = (block < kSpace) & (block != '\t') & (block != '\n') & (block != '\r');
    std::uint64_t halves[2];
    std::memcpy(halves, &control, sizeof halves);
    if ((halves[0] | halves[1]) == 0) continue;
    for (std::size_t i = at; i < at + sizeof(Block); ++i)
      if (IsControl(bytes[i])) return i;
  }
  for (; at < bytes.size(); ++at)
    if (IsControl(bytes[at])) return at;
  return std::string_view::npos;
}

bool EndsName(char c) { return kByteKinds.ends_name[static_cast<unsigned char>(c)]; }

// One bit of 64 for a name (not empty), from its size and its ends: two
// names with different bits differ.
std::uint64_t NameMark(std::string_view name) {
  const auto first = static_cast<unsigned char>(name.front()), last = static_cast<unsigned char>(name.back());
  return std::uint64_t{1} << ((name.size() * 7 + first * 3 + last) & 63);
}

ScanError Refused(std::size_t offset, Problem problem, std::vector<std::string> values = {}) {
  Reason reason{problem, std::move(values)};
  std::string message = EnglishText(reason);
  return ScanError{offset, std::move(message), std::move(reason)};
}
class Cursor {
 public:
  explicit Cursor(std::string_view bytes) : bytes_(bytes) {}

  bool AtEnd() const { return pos_ >= bytes_.size(); }
  std::size_t Position() const { return pos_; }
  char Peek() const { return AtEnd() ? '\0' : bytes_[pos_]; }
  bool LooksAt(std::string_view text) const { return bytes_.substr(pos_).starts_with(text); }
  // The byte `ahead` bytes on, or '\0' past the end.
  char PeekAhead(std::size_t ahead) const { return pos_ + ahead < bytes_.size() ? bytes_[pos_ + ahead] : '\0'; }
  void Skip(std::size_t n) { pos_ += n; }
  void SkipBlanks() {
    while (!AtEnd() && IsBlank(bytes_[pos_])) ++pos_;
  }
  std::string_view Name() {
    const std::size_t start = pos_;
    const char* const data = bytes_.data();
    const std::size_t size = bytes_.size();
    std::size_t at = pos_;
    while (at < size && !EndsName(data[at])) ++at;
    pos_ = at;
    return bytes_.substr(start, at - start);
  }
  // Moves past the next `end`; false (at the end) when there is none.
  bool SkipPast(std::string_view end) {
    const std::size_t found = bytes_.find(end, pos_);
    if (found == std::string_view::npos) {
      pos_ = bytes_.size();
      return false;
    }
    pos_ = found + end.size();
    return true;
  }
  // Where a quoted value ends, at its closing quote; npos when the bytes end
  // first. Values are mostly a few digits: a loop, not a call.
  std::size_t QuotedValueEnd(char quote) const {
    for (std::size_t at = pos_; at < bytes_.size(); ++at)
      if (bytes_[at] == quote) return at;
    return std::string_view::npos;
  }
  // Where a value without quotes ends: at a blank, '>' or "/>", as the
  // game's reader takes it; npos when the bytes end first.
  std::size_t UnquotedValueEnd() const {
    for (std::size_t at = pos_; at < bytes_.size(); ++at) {
      const char c = bytes_[at];
      if (IsBlank(c) || c == '>' || (c == '/' && at + 1 < bytes_.size() && bytes_[at + 1] == '>')) return at;
    }
    return std::string_view::npos;
  }
  // Moves to the next '<', or to the end.
  void SkipText() {
    const std::size_t found = bytes_.find('<', pos_);
    pos_ = found == std::string_view::npos ? bytes_.size() : found;
  }
  std::string_view Bytes() const { return bytes_; }

 private:
  std::string_view bytes_;
  std::size_t pos_ = 0;
};

}  // namespace

std::size_t LineOf(std::string_view bytes, std::size_t offset) {
  offset = std::min(offset, bytes.size());
  return 1 + static_cast<std::size_t>(std::count(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(offset), '\n'));
}

std::optional<ScanError> Scanner::Scan(std::string_view bytes, TagHandler& handler) {
  open_.clear();
  if (bytes.size() > kLargestFile)
    return Refused(0, Problem::TooLarge, {std::to_string(kLargestFile >> 20)});
  if (const std::size_t control = FirstControl(bytes); control != std::string_view::npos)
    return Refused(control, Problem::ControlByte);

  // The paths of all elements, "w/main/btn", as a handler that names each
  // element by its path would keep them: bounded by the file's size, with
  // room for any small file.
  std::size_t paths_size = 0;
  const std::size_t paths_limit = kPathsPerByte * bytes.size() + (std::size_t{1} << 20);

  Cursor at(bytes);
  if (at.LooksAt(kByteOrderMark)) at.Skip(kByteOrderMark.size());
  for (at.SkipText(); !at.AtEnd(); at.SkipText()) {
    const std::size_t start = at.Position();
    // Most '<' start a tag or end one: the rarer forms are looked for only
    // after the '!' or '?' that all of them begin with.
    const char next = at.PeekAhead(1);
    const bool other = next == '!' || next == '?';
    if (other && at.LooksAt("<!--")) {
      if (!at.SkipPast("-->")) return Refused(start, Problem::CommentNotClosed);
    } else if (other && at.LooksAt("<![CDATA[")) {
      if (!at.SkipPast("]]>")) return Refused(start, Problem::CdataNotClosed);
    } else if (next == '?') {
      if (!at.SkipPast("?>")) return Refused(start, Problem::InstructionNotClosed);
    } else if (next == '!') {
      if (!at.SkipPast(">")) return Refused(start, Problem::DeclarationNotClosed);
    } else if (next == '/') {
      at.Skip(2);
      const std::string_view name = at.Name();
      at.SkipBlanks();
      if (at.Peek() != '>') return Refused(start, Problem::EndTagNotClosed);
      at.Skip(1);
      if (open_.empty()) return Refused(start, Problem::EndTagClosesNothing, {std::string(name)});
      if (open_.back().name != name)
        return Refused(start, Problem::EndTagMismatch,
                       {std::string(name), std::string(open_.back().name),
                        std::to_string(LineOf(bytes, open_.back().offset))});
      open_.pop_back();
      handler.Close();
    } else {
      at.Skip(1);
      const std::string_view name = at.Name();
      if (name.empty()) return Refused(start, Problem::LessThanStartsNoTag);
      attributes_.clear();
      std::uint64_t names_seen = 0;
      bool self_closing = false;
      for (;;) {
        at.SkipBlanks();
        if (at.AtEnd()) return Refused(start, Problem::TagNotClosed, {std::string(name)});
        if (at.Peek() == '/' && at.LooksAt("/>")) {
          at.Skip(2);
          self_closing = true;
          break;
        }
        if (at.Peek() == '>') {
          at.Skip(1);
          break;
        }
        const std::size_t attribute_start = at.Position();
        const std::string_view attribute = at.Name();
        if (attribute.empty()) return Refused(attribute_start, Problem::StrayCharacter, {std::string(name)});
        at.SkipBlanks();
        if (at.Peek() != '=')
          return Refused(attribute_start, Problem::NoValue, {std::string(attribute)});
        at.Skip(1);
        at.SkipBlanks();
        const char quote = at.Peek();
        const bool quoted = quote == '"' || quote == '\'';
        if (!quoted && (at.AtEnd() || at.Peek() == '>' || at.LooksAt("/>")))
          return Refused(attribute_start, Problem::NoValue, {std::string(attribute)});
        if (quoted) at.Skip(1);
        const std::size_t value_start = at.Position();
        const std::size_t value_end = quoted ? at.QuotedValueEnd(quote) : at.UnquotedValueEnd();
        if (value_end == std::string_view::npos)
          return Refused(attribute_start, Problem::ValueNotClosed, {std::string(attribute)});
        // The names seen are compared only when one of them has the same
        // size and ends: a tag's names mostly differ there.
        const std::uint64_t mark = NameMark(attribute);
        if ((names_seen & mark) != 0)
          for (const ScannedAttribute& seen : attributes_)
            if (seen.name == attribute)
              return Refused(attribute_start, Problem::DuplicateAttribute, {std::string(attribute), std::string(name)});
        names_seen |= mark;
        attributes_.push_back({attribute, bytes.substr(value_start, value_end - value_start), value_start});
        at.Skip(value_end - value_start + (quoted ? 1 : 0));
      }
      // Checked before the element is handed on: past the limits, nothing
      // about the file is worth a handler's time.
      if (open_.size() >= kDeepestNesting)
        return Refused(start, Problem::NestedTooDeep, {std::to_string(kDeepestNesting)});
      const std::size_t path_size = (open_.empty() ? 0 : open_.back().path_size + 1) + name.size();
      paths_size += path_size;
      if (paths_size > paths_limit)
        return Refused(start, Problem::PathsTooLong, {std::to_string(kPathsPerByte)});
      handler.Open(StartTag{name, start, attributes_});
      if (self_closing)
        handler.Close();
      else
        open_.push_back({name, start, path_size});
    }
  }
  if (!open_.empty())
    return Refused(open_.back().offset, Problem::ElementNotClosed, {std::string(open_.back().name)});
  return std::nullopt;
}

}  // namespace layout
