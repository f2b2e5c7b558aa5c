#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/number.h"
#include "layout/byte_sink.h"
#include "layout/element_tree.h"
#include "layout/reason.h"
#include "layout/settings.h"

namespace layout {

// What the engine has to say about one value, besides its change.
enum class Note : std::uint8_t {
  None,
  NotANumber,  // not a plain number: left as it is (a warning)
  AtEdge,      // a canvas position at or beyond the canvas edge: adapted, flagged (a warning)
  Overflow,    // the conversion overflowed: left as it is (an error)
  Torn,        // its element leaves the window it lay on (a warning; see FileResult::TearOf)
};
std::string_view NameOf(Note note);
bool IsError(Note note);
bool IsWarning(Note note);

// The engine inserts two things, and nothing else: stretch="1" right after
// an element's last attribute (Attribute::Stretch, on request), and a
// position that the element's anchor moves but the file lacks (the game
// reads an absent x or y as 0), ` x="N"` or ` y="N"` right after the
// element's name (Rule::PositionInserted).
inline constexpr std::string_view kStretchText = " stretch=\"1\"";
// An inserted position is its head, its number, then the closing quote.
std::string_view InsertedPositionHead(Attribute position);  // ` x="` or ` y="`
inline constexpr std::string_view kInsertedPositionTail = "\"";

// One geometry attribute of an element, as the engine saw it. Kept small:
// a large file has a thousand and more.
struct Value {
  std::uint32_t offset;  // of the number (or of the whole value) in the input
  std::uint32_t old_size;
  std::uint32_t line;  // 1-based
  Attribute attribute;
  Role role;
  Rule rule;  // why the value has its role
  Note note;
  bool changed;  // the output holds other digits here
  // Its element's path, in the tree's paths, and its new text, in the
  // result's texts; read them through FileResult.
  std::uint32_t path_begin, path_size;
  std::uint32_t new_begin, new_size;
};
// Whether the value is one of the engine's insertions (its old text is empty).
bool IsInsertion(const Value& v);

// A window come apart: an element that lay on a picture (or on panels that
// fill the canvas) and leaves it, or such panels that leave a band of the
// canvas empty between them.
struct Tear {
  bool band;               // a band between two panels, else an element off its window
  bool panels;             // the window it leaves is the panels together, named by the first
  bool across;             // along x (and width), else along y (and height)
  std::uint32_t element;   // the element that leaves, or the panel after the band
  std::uint32_t other;     // the picture it lay on (the first panel), or the panel before the band
  std::uint32_t value;     // the value flagged: the element's position there, else its first
  Extent becomes, other_becomes;  // the two spans after, in the direction that tore
};

// A file the engine refuses: nothing is to be written for it.
struct FileError {
  std::size_t line;
  std::string message;  // in English
  Reason reason;
};

// The outcome for one file; valid until the engine adapts the next one, and
// while the bytes it was given live (old texts are read from them).
class FileResult {
 public:
  bool Accepted() const { return !error.has_value(); }
  std::span<const Value> Values() const { return values; }
  std::string_view PathOf(const Value& v) const { return tree.PathAt(v.path_begin, v.path_size); }
  std::string_view OldText(const Value& v) const { return input.substr(v.offset, v.old_size); }
  // 1-based, in bytes; found from the input rather than kept in every record.
  std::size_t ColumnOf(const Value& v) const {
    // With no line feed before, rfind gives npos, and npos + 1 is 0.
    const std::size_t line_start = v.offset == 0 ? 0 : input.rfind('\n', v.offset - 1) + 1;
    return v.offset - line_start + 1;
  }
  // The new text for a changed value (for an insertion, all it inserts);
  // empty otherwise.
  std::string_view NewText(const Value& v) const { return Text(v.new_begin, v.new_size); }
  // The number a geometry value holds in the output: the new one for a
  // changed value (an inserted position's too), else the old one; none
  // when it is no plain number.
  std::optional<core::Number> NumberAfter(const Value& v) const;
  // For a value noted at the canvas edge, the edge its element reaches on a
  // canvas of `canvas`, and the element's span as read.
  std::optional<EdgeReach> EdgeOf(const Value& v, const Resolution& canvas) const;
  // For a value noted as torn, the window its element leaves.
  const Tear* TearOf(const Value& v) const;
  std::string_view PathOfElement(std::uint32_t element) const { return tree.PathOf(tree.Elements()[element]); }
  // The adapted bytes of an accepted file (the input itself when nothing
  // changed), made from the input and the changes as they are put, so that
  // no copy of the file is held.
  void WriteOutput(ByteSink& sink) const;
  std::string Output() const;

  std::size_t Changes() const;
  std::size_t Warnings() const;
  std::size_t Errors() const;  // value errors, and 1 for a refused file

  std::optional<FileError> error;
  // The file describes texture rectangles (a `textures_descr` file, or its
  // <texture> entries carry an `id`): nothing in it is screen geometry.
  bool texture_descriptions = false;
  std::vector<Value> values;
  std::vector<Tear> tears;  // by value, in order
  std::string_view input;
  std::string texts;  // new numbers and insertions
  // The file's elements as the engine read them, viewing `input`: the one
  // reading that the pictures are drawn from too.
  ElementTree tree;

 private:
  std::string_view Text(std::uint32_t begin, std::uint32_t size) const {
    return std::string_view(texts).substr(begin, size);
  }
};

}  // namespace layout
