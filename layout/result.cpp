/*
 * Answers questions about one adapted file from its input, its list of values and the new texts.
 * The output is never stored: WriteOutput weaves unchanged stretches of the input with the new
 * texts, and Output merely collects that into a string. Several methods rest on order: values by
 * offset, tears by value index, elements by their place in the file.
 */
#include "layout/result.h"

#include <algorithm>

#include "layout/value_rows.h"

#include "layout/number_text.h"

namespace layout {
namespace {
struct NoteRow {
  Note value;
  std::string_view name;
};
constexpr NoteRow kNotes[] = {
    {Note::None, ""},
    {Note::NotANumber, "not a plain number"},
    {Note::AtEdge, "at or beyond the canvas edge"},
    {Note::Overflow, "overflow"},
    {Note::Torn, "leaves its window"},
};
static_assert(RowsInValueOrder(kNotes, Note::Torn));
}  // namespace

std::string_view NameOf(Note note) { return RowOf(kNotes, note).name; }
bool IsError(Note note) { return note == Note::Overflow; }
bool IsWarning(Note note) { return note == Note::NotANumber || note == Note::AtEdge || note == Note::Torn; }

std::string_view InsertedPositionHead(Attribute position) {
  return position == Attribute::X ? " x=\"" : " y=\"";
}

// An empty old text is not enough to tell an insertion: the value must also be changed, and be a
// stretch or a position with the rule for inserted ones.
bool IsInsertion(const Value& v) {
  return v.old_size == 0 && v.changed &&
         (v.attribute == Attribute::Stretch || (IsPosition(v.attribute) && v.rule == Rule::PositionInserted));
}

std::optional<core::Number> FileResult::NumberAfter(const Value& v) const {
  if (!v.changed) return PlainNumberIn(OldText(v));
  std::string_view text = NewText(v);
  if (IsInsertion(v)) {
    const std::size_t head = InsertedPositionHead(v.attribute).size();
    const std::size_t tail = kInsertedPositionTail.size();
    // An inserted stretch holds no geometry number. The length test keeps the subtraction below
    // from wrapping round; for ` x="512"` the head is 4 bytes and the tail 1, which leaves "512".
    if (v.attribute == Attribute::Stretch || text.size() < head + tail) return std::nullopt;
    text = text.substr(head, text.size() - head - tail);
  }
  return PlainNumberIn(text);
}

std::optional<EdgeReach> FileResult::EdgeOf(const Value& v, const Resolution& canvas) const {
  if (v.note != Note::AtEdge) return std::nullopt;
  // The element whose start tag holds the value: the last to start before it.
  const std::vector<Element>& elements = tree.Elements();
  // Finds the first element whose name ends after the offset; the one before it holds the value.
  // An inserted position sits exactly where the name ends, and the strict comparison still gives
  // it to that element.
  const auto after = std::upper_bound(elements.begin(), elements.end(), v.offset,
                                      [](std::uint32_t offset, const Element& e) { return offset < e.name_end; });
  if (after == elements.begin()) return std::nullopt;
  const Element& element = *(after - 1);
  const bool across = v.attribute == Attribute::X;
  std::optional<EdgeReach> reach = EdgeReached(tree.SpanOf(element, across), across ? canvas.width : canvas.height);
  if (reach) {
    reach->across = across;
    reach->centred = element.alignment == Alignment::Centre;
  }
  return reach;
}

const Tear* FileResult::TearOf(const Value& v) const {
  if (v.note != Note::Torn) return nullptr;
  // The index comes from the address, so v must be a member of values itself; a copy would give a
  // meaningless index.
  const auto index = static_cast<std::uint32_t>(&v - values.data());
  const auto tear = std::lower_bound(tears.begin(), tears.end(), index,
                                     [](const Tear& t, std::uint32_t value) { return t.value < value; });
  return tear != tears.end() && tear->value == index ? &*tear : nullptr;
}

void FileResult::WriteOutput(ByteSink& sink) const {
  if (error) return;
  std::size_t copied = 0;
  for (const Value& v : values) {
    if (!v.changed) continue;
    // Changed values must come in rising offset without overlap, or this length wraps round. For
    // x="100" becoming 125, the sink gets x=" and then 125, and copying goes on at the closing
    // quote. An insertion has an old size of 0, so no input is skipped.
    sink.Put(input.substr(copied, v.offset - copied));
    sink.Put(NewText(v));
    copied = v.offset + v.old_size;
  }
  sink.Put(input.substr(copied));
}

std::string FileResult::Output() const {
  StringSink sink;
  WriteOutput(sink);
  // A member of a local is not moved on return by itself; without the move the whole text would be
  // copied.
  return std::move(sink.text);
}

std::size_t FileResult::Changes() const {
  return static_cast<std::size_t>(std::count_if(values.begin(), values.end(), [](const Value& v) { return v.changed; }));
}
std::size_t FileResult::Warnings() const {
  return static_cast<std::size_t>(
      std::count_if(values.begin(), values.end(), [](const Value& v) { return IsWarning(v.note); }));
}
std::size_t FileResult::Errors() const {
  return static_cast<std::size_t>(
             std::count_if(values.begin(), values.end(), [](const Value& v) { return IsError(v.note); })) +
         (error ? 1 : 0);
}

}  // namespace layout
