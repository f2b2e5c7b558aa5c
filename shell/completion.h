#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace shell {

// The text of a list field's edit part with its selection; with nothing
// selected, selection_start is the caret.
struct EditState {
  std::u16string text;
  std::size_t selection_start = 0;
  std::size_t selection_length = 0;
  friend bool operator==(const EditState&, const EditState&) = default;
};

// What a typed character does to a list field.
struct TypedCharacter {
  EditState edit;                      // text and selection afterwards
  std::optional<std::size_t> current;  // the list's current entry afterwards
  bool completed;  // taken from an entry; otherwise the character was entered as usual (or refused)
  bool changed;    // a change of the field's text by the user: the calculation runs
};

// A character the completion rule looks at: anything but the control
// characters (Backspace, Tab, Escape, Enter, Ctrl+letter) and DEL.
bool IsTypedCharacter(char16_t c) noexcept;

// Completion while typing. The candidate is the text before the selection (the
// whole text when nothing is selected, wherever the caret stands) followed by
// the character. The first entry in list order that begins with the candidate,
// letter case ignored, completes it: the text becomes the candidate plus the
// rest of that entry, the rest selected, and the entry becomes current; that is
// a change when the entry or the text differs from before. With no such entry
// the character replaces the selection or goes in at the caret, the list keeps
// no current entry and the text has changed, unless the field's limit of typed
// characters (0 for none) refuses the character, which changes nothing.
TypedCharacter TypeCharacter(const EditState& before, std::optional<std::size_t> current, char16_t typed,
                             std::span<const std::u16string> choices, std::size_t limit);

// The same rule for what one keystroke enters as several code units (a
// character outside the Basic Multilingual Plane, or an input method's text):
// they stand together in the candidate, and the limit counts every unit.
TypedCharacter TypeCharacters(const EditState& before, std::optional<std::size_t> current, std::u16string_view typed,
                              std::span<const std::u16string> choices, std::size_t limit);

}  // namespace shell
