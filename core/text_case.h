#pragma once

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

}  // namespace core
