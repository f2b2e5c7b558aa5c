/*
 * Keeps each field's text and choices in two arrays that share one index, the field's enumerator
 * value.
 */
#include "testing/memory_fields.h"

#include "core/text_case.h"

namespace core {
namespace {
// Array access is unchecked, so enumerators must lie from 0 to below kFieldCount.
std::size_t Index(Field field) { return static_cast<std::size_t>(field); }
}  // namespace

MemoryFields::MemoryFields() {
  // The slot comes from info.field, so the order of kFieldDefs does not matter.
  for (const FieldDef& info : kFieldDefs) texts_[Index(info.field)] = info.initial_text;
}

std::u16string MemoryFields::ReadText(Field field) const { return texts_[Index(field)]; }

void MemoryFields::WriteText(Field field, std::u16string_view text) {
  texts_[Index(field)] = text;
}

void MemoryFields::AppendChoice(Field field, std::u16string_view text) {
  choices_[Index(field)].emplace_back(text);
}

std::optional<std::size_t> MemoryFields::FindChoice(Field field, std::u16string_view text) const {
  return FindEqualIgnoringCase(choices_[Index(field)], text);
}

// Only stores the text, as WriteText does; it does not start the calculation.
void MemoryFields::SetUserText(Field field, std::u16string_view text) {
  texts_[Index(field)] = text;
}

const std::vector<std::u16string>& MemoryFields::Choices(Field field) const {
  return choices_[Index(field)];
}

}  // namespace core
