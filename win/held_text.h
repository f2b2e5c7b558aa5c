#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace win {

// The text of a control that only the program writes (a ratio label, a result
// field), held here: a write stays in memory and WM_GETTEXT and
// WM_GETTEXTLENGTH are answered from it, so GetWindowTextW reads the new text
// at once. Show puts it on the screen. Under Wine the control's own handling of
// a new text is several calls to its server (the text, the edit's
// invalidations, a device context), which Show does once for the last text of
// a series of writes.
//
// An owner-drawn label never needs the text inside the control: Show draws it
// through its parent's WM_DRAWITEM, as the static does when its text is set.
// An edit takes the held text in Show, and before any other message (its
// paint, the mouse, the keyboard, a selection, a copy), so that what it does
// with its text always sees the held one.
class HeldText {
 public:
  enum class Kind { OwnerDrawn, Edit };

  HeldText(HWND control, Kind kind);
  ~HeldText();
  HeldText(const HeldText&) = delete;
  HeldText& operator=(const HeldText&) = delete;

  const std::u16string& Text() const { return text_; }
  // Whether the text differs from the one held before; only then is Show needed.
  bool Set(std::u16string_view text);
  void Show();

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  LRESULT Handle(UINT message, WPARAM wparam, LPARAM lparam);
  LRESULT CopyText(WPARAM capacity, LPARAM buffer) const;
  void HandOver();
  void Draw() const;

  HWND control_;
  Kind kind_;
  WNDPROC own_procedure_ = nullptr;  // the control's own procedure
  std::u16string text_;
  bool edit_has_text_ = true;  // whether an edit holds text_ itself
};

}  // namespace win
