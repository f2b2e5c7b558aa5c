#include "layout/scanner.h"

#include <algorithm>

namespace layout {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Bytes below 0x20 other than tab, line feed and carriage return do not occur
// in text of any 8-bit encoding.
bool IsControl(char c) {
  const auto u = static_cast<unsigned char>(c);
  return u < 0x20 && c != '\t' && c != '\n' && c != '\r';
}

bool EndsName(char c) { return IsBlank(c) || c == '/' || c == '>' || c == '='; }

std::string Quoted(std::string_view name) {
  std::string quoted(1, '<');
  quoted += name;
  quoted += '>';
  return quoted;
}

class Cursor {
 public:
  explicit Cursor(std::string_view bytes) : bytes_(bytes) {}

  bool AtEnd() const { return pos_ >= bytes_.size(); }
  std::size_t Position() const { return pos_; }
  char Peek() const { return AtEnd() ? '\0' : bytes_[pos_]; }
  bool LooksAt(std::string_view text) const { return bytes_.substr(pos_).starts_with(text); }
  void Skip(std::size_t n) { pos_ += n; }
  void SkipBlanks() {
    while (!AtEnd() && IsBlank(bytes_[pos_])) ++pos_;
  }
  std::string_view Name() {
    const std::size_t start = pos_;
    while (!AtEnd() && !EndsName(bytes_[pos_])) ++pos_;
    return bytes_.substr(start, pos_ - start);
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
    return ScanError{0, "larger than " + std::to_string(kLargestFile >> 20) + " MiB: not a layout file"};
  const auto control = std::find_if(bytes.begin(), bytes.end(), IsControl);
  if (control != bytes.end())
    return ScanError{static_cast<std::size_t>(control - bytes.begin()), "a control byte: not a text file"};

  // The paths of all elements, "w/main/btn", as a handler that names each
  // element by its path would keep them: bounded by the file's size, with
  // room for any small file.
  std::size_t paths_size = 0;
  const std::size_t paths_limit = kPathsPerByte * bytes.size() + (std::size_t{1} << 20);

  Cursor at(bytes);
  if (at.LooksAt(kByteOrderMark)) at.Skip(kByteOrderMark.size());
  for (at.SkipText(); !at.AtEnd(); at.SkipText()) {
    const std::size_t start = at.Position();
    if (at.LooksAt("<!--")) {
      if (!at.SkipPast("-->")) return ScanError{start, "a comment that is never closed"};
    } else if (at.LooksAt("<![CDATA[")) {
      if (!at.SkipPast("]]>")) return ScanError{start, "a CDATA section that is never closed"};
    } else if (at.LooksAt("<?")) {
      if (!at.SkipPast("?>")) return ScanError{start, "a processing instruction that is never closed"};
    } else if (at.LooksAt("<!")) {
      if (!at.SkipPast(">")) return ScanError{start, "a declaration that is never closed"};
    } else if (at.LooksAt("</")) {
      at.Skip(2);
      const std::string_view name = at.Name();
      at.SkipBlanks();
      if (at.Peek() != '>') return ScanError{start, "an end tag that is never closed"};
      at.Skip(1);
      if (open_.empty()) return ScanError{start, "the end tag </" + std::string(name) + "> closes nothing"};
      if (open_.back().name != name)
        return ScanError{start, "the end tag </" + std::string(name) + "> does not close " +
                                    Quoted(open_.back().name) + " from line " +
                                    std::to_string(LineOf(bytes, open_.back().offset))};
      open_.pop_back();
      handler.Close();
    } else {
      at.Skip(1);
      const std::string_view name = at.Name();
      if (name.empty()) return ScanError{start, "a '<' that starts no tag"};
      attributes_.clear();
      bool self_closing = false;
      for (;;) {
        at.SkipBlanks();
        if (at.AtEnd()) return ScanError{start, "the tag " + Quoted(name) + " is never closed"};
        if (at.LooksAt("/>")) {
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
        if (attribute.empty()) return ScanError{attribute_start, "a stray character in the tag " + Quoted(name)};
        at.SkipBlanks();
        if (at.Peek() != '=')
          return ScanError{attribute_start, "the attribute " + std::string(attribute) + " has no value"};
        at.Skip(1);
        at.SkipBlanks();
        const char quote = at.Peek();
        const bool quoted = quote == '"' || quote == '\'';
        if (!quoted && (at.AtEnd() || at.Peek() == '>' || at.LooksAt("/>")))
          return ScanError{attribute_start, "the attribute " + std::string(attribute) + " has no value"};
        if (quoted) at.Skip(1);
        const std::size_t value_start = at.Position();
        const std::size_t value_end = quoted ? bytes.find(quote, value_start) : at.UnquotedValueEnd();
        if (value_end == std::string_view::npos)
          return ScanError{attribute_start, "the value of " + std::string(attribute) + " is never closed"};
        for (const ScannedAttribute& seen : attributes_)
          if (seen.name == attribute)
            return ScanError{attribute_start, "the attribute " + std::string(attribute) + " appears twice in " + Quoted(name)};
        attributes_.push_back({attribute, bytes.substr(value_start, value_end - value_start), value_start});
        at.Skip(value_end - value_start + (quoted ? 1 : 0));
      }
      // Checked before the element is handed on: past the limits, nothing
      // about the file is worth a handler's time.
      if (open_.size() >= kDeepestNesting)
        return ScanError{start, "elements nested deeper than " + std::to_string(kDeepestNesting) +
                                    ": not a layout file"};
      const std::size_t path_size = (open_.empty() ? 0 : open_.back().path_size + 1) + name.size();
      paths_size += path_size;
      if (paths_size > paths_limit)
        return ScanError{start, "element paths longer in all than " + std::to_string(kPathsPerByte) +
                                    " times the file (long names nested deep): not a layout file"};
      handler.Open(StartTag{name, start, attributes_});
      if (self_closing)
        handler.Close();
      else
        open_.push_back({name, start, path_size});
    }
  }
  if (!open_.empty())
    return ScanError{open_.back().offset, "the element " + Quoted(open_.back().name) + " is never closed"};
  return std::nullopt;
}

}  // namespace layout
