#pragma once

#include <cstddef>
#include <optional>
#include <ranges>
#include <string_view>

namespace core {

// Letter case is ignored when the program looks for a choice in a list: when the
// Remember command checks for a duplicate and when typing completes from a list.
// Folding is one UTF-16 unit to one unit (simple case folding) over the scripts a
// user of this program types: Latin with its extensions, Greek, Cyrillic with its
// extensions, Armenian and the fullwidth Latin letters.
char16_t FoldCase(char16_t c) noexcept;

bool EqualsIgnoringCase(std::u16string_view a, std::u16string_view b) noexcept;
bool StartsWithIgnoringCase(std::u16string_view text, std::u16string_view prefix) noexcept;

// Finding a choice in a list field: the position of the first choice equal to
// the whole text, letter case ignored; none when no choice is.
template <std::ranges::input_range Choices>
  requires std::convertible_to<std::ranges::range_reference_t<Choices>, std::u16string_view>
std::optional<std::size_t> FindEqualIgnoringCase(Choices&& choices, std::u16string_view text) {
  std::size_t position = 0;
  for (std::u16string_view choice : choices) {
    if (EqualsIgnoringCase(choice, text)) return position;
    ++position;
  }
  return std::nullopt;
}

}  // namespace core
