/*
 * Completes typed text from a list, or falls back to plain entry under a length limit. A single
 * character goes through the same path as several, as a view of length one.
 */
#include "shell/completion.h"

#include <algorithm>

#include "core/text_case.h"

namespace shell {

bool IsTypedCharacter(char16_t c) noexcept { return c >= 0x20 && c != 0x7F; }

TypedCharacter TypeCharacters(const EditState& before, std::optional<std::size_t> current, std::u16string_view typed,
                              std::span<const std::u16string> choices, std::size_t limit) {
  // Clamped so that a selection past the end of the text cannot make substr or replace throw.
  const std::size_t start = std::min(before.selection_start, before.text.size());
  const std::size_t length = std::min(before.selection_length, before.text.size() - start);
  std::u16string candidate = length > 0 ? before.text.substr(0, start) : before.text;
  candidate += typed;

  const auto match = std::find_if(choices.begin(), choices.end(), [&](const std::u16string& entry) {
    return core::StartsWithIgnoringCase(entry, candidate);
  });
  if (match != choices.end()) {
    const auto index = static_cast<std::size_t>(match - choices.begin());
    const std::size_t rest = match->size() - candidate.size();
    // The candidate keeps the letter case as typed: "ab" against the entry "ABC" gives "abC" with
    // "C" selected.
    EditState after{candidate + match->substr(candidate.size()), candidate.size(), rest};
    // With "19" followed by a selected "20", typing "2" gives "1920" again; if the entry was
    // already current, nothing has changed.
    const bool changed = current != index || after.text != before.text;
    return {std::move(after), index, true, changed};
  }

  // The selected units leave first: with a limit of 4, "1234" with one unit selected still takes
  // one, as 4 - 1 + 1 = 4.
  if (limit != 0 && before.text.size() - length + typed.size() > limit) return {before, current, false, false};
  std::u16string text = before.text;
  text.replace(start, length, typed);
  return {{std::move(text), start + typed.size(), 0}, std::nullopt, false, true};
}

TypedCharacter TypeCharacter(const EditState& before, std::optional<std::size_t> current, char16_t typed,
                             std::span<const std::u16string> choices, std::size_t limit) {
  return TypeCharacters(before, current, std::u16string_view(&typed, 1), choices, limit);
}

}  // namespace shell
