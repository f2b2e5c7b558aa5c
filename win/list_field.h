#pragma once

#include <windows.h>

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/geometry.h"

namespace win {

// An editable, unsorted drop-down list (CBS_DROPDOWN) that completes typed
// characters from its own entries by the shell's rule. on_user_change runs
// once for every change of the text that the user makes (typed, completed,
// deleted, cut, pasted or picked), after the field shows it; the program's
// own writes and appended entries run nothing.
class ListField {
 public:
  ListField(HWND parent, int id, std::size_t limit, std::function<void()> on_user_change);
  ~ListField();
  ListField(const ListField&) = delete;
  ListField& operator=(const ListField&) = delete;

  HWND Handle() const { return combo_; }

  // Places the field with its closed height and its list below, 8 entries high.
  void Place(const shell::Rect& rect, HFONT font);

  std::u16string Text() const;
  // The program's own write: no change is reported.
  void SetText(std::u16string_view text);

  // The text becomes the last entry; the field's text and selection stay.
  // Throws when the list refuses the entry.
  void AppendChoice(std::u16string_view text);
  // The first entry equal to the whole text, letter case ignored.
  std::optional<std::size_t> FindChoice(std::u16string_view text) const;

  // The combo box's notifications (WM_COMMAND to the parent) are passed here.
  void OnNotification(WORD code);

 private:
  static LRESULT CALLBACK EditProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR id,
                                   DWORD_PTR field);
  // Whether the character was completed here; if not the edit enters it.
  bool CompleteTyped(char16_t typed);
  void ShowPicked();

  HWND combo_;
  HWND edit_;
  std::size_t limit_;
  std::function<void()> on_user_change_;
  std::vector<std::u16string> choices_;
  std::optional<std::size_t> current_;
  int own_writes_ = 0;  // while positive, edit changes are the program's own
};

}  // namespace win
