#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "layout/reason.h"

namespace layout {

// Limits far above any game's layout file (the largest are a few hundred
// KiB, nested a dozen deep). A file past them is refused before it costs
// time or memory: a deep file would make every element's path long.
inline constexpr std::size_t kDeepestNesting = 256;
inline constexpr std::size_t kLargestFile = std::size_t{64} << 20;
// The element paths ("w/main/btn") of all elements together, in bytes per
// byte of the file (0.7 at most in two games' files), plus a MiB for small files.
inline constexpr std::size_t kPathsPerByte = 4;

// One attribute of a start tag as it stands in the bytes.
struct ScannedAttribute {
  std::string_view name;
  std::string_view value;  // between the quotes (or without them), untouched
  std::size_t value_offset;  // of the value's first byte in the scanned bytes
};

struct StartTag {
  std::string_view name;
  std::size_t offset;  // of its '<'
  const std::vector<ScannedAttribute>& attributes;
};

// Receives the elements in document order. For a self-closing tag, Close
// follows Open at once.
class TagHandler {
 public:
  virtual ~TagHandler() = default;
  virtual void Open(const StartTag& tag) = 0;
  virtual void Close() = 0;
};

struct ScanError {
  std::size_t offset;
  std::string message;  // in English
  Reason reason;
};

// A tolerant scanner over the raw bytes of a layout file. It knows elements,
// attributes in double or single quotes or without quotes (`x=1`, which the
// game's reader takes; such a value ends at a blank, '>' or "/>"), and
// self-closing tags, and steps over
// comments, processing instructions, CDATA, declarations and text (which is
// where `#include` lines stand); a byte-order mark and content after the root
// element are accepted. It never decodes: any 8-bit encoding passes.
//
// A file it cannot take for a layout is an error at the first place that
// shows it: a control byte (binary data), a construct never closed, an end tag
// that does not match, a duplicated attribute, an attribute without a value,
// elements nested deeper than kDeepestNesting, element paths longer in all
// than kPathsPerByte times the file; a file larger than kLargestFile is
// refused before any scanning. The handler may have seen
// elements before that point.
class Scanner {
 public:
  std::optional<ScanError> Scan(std::string_view bytes, TagHandler& handler);

 private:
  struct Open {
    std::string_view name;
    std::size_t offset;
    std::size_t path_size;  // of its path from the root, "w/main/btn"
  };
  std::vector<ScannedAttribute> attributes_;
  std::vector<Open> open_;
};

// The 1-based line of a byte offset.
std::size_t LineOf(std::string_view bytes, std::size_t offset);

}  // namespace layout
