#include "win/held_text.h"

#include <algorithm>

#include "win/text.h"
#include "win/window_class.h"

namespace win {

// The text is read from the control before its procedure is replaced.
HeldText::HeldText(HWND control, Kind kind) : control_(control), kind_(kind), text_(WindowText(control)) {
  own_procedure_ = ReplaceProcedure(control_, this, &HeldText::Procedure);
}

HeldText::~HeldText() { RestoreProcedure(control_, own_procedure_); }

bool HeldText::Set(std::u16string_view text) {
  text = UpToNull(text);
  if (text == text_) return false;
  text_ = text;
  edit_has_text_ = kind_ != Kind::Edit;
  return true;
}

void HeldText::Show() {
  if (kind_ == Kind::Edit) {
    if (!edit_has_text_) HandOver();
  } else {
    Draw();
  }
}

LRESULT CALLBACK HeldText::Procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  return OwnerOf<HeldText>(window)->Handle(message, wparam, lparam);
}

LRESULT HeldText::Handle(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_GETTEXT:
      return CopyText(wparam, lparam);
    case WM_GETTEXTLENGTH:
      return static_cast<LRESULT>(text_.size());
    case WM_SETTEXT:
      // Another writer's text: the control takes it as it would.
      text_ = lparam == 0 ? std::u16string() : std::u16string(reinterpret_cast<const char16_t*>(lparam));
      edit_has_text_ = true;
      break;
    default:
      if (!edit_has_text_) HandOver();
      break;
  }
  return CallWindowProcW(own_procedure_, control_, message, wparam, lparam);
}

// As the controls do: at most capacity - 1 characters and a closing null.
LRESULT HeldText::CopyText(WPARAM capacity, LPARAM buffer) const {
  if (capacity == 0 || buffer == 0) return 0;
  const std::size_t count = std::min<std::size_t>(text_.size(), capacity - 1);
  auto* out = reinterpret_cast<char16_t*>(buffer);
  std::copy_n(text_.data(), count, out);
  out[count] = u'\0';
  return static_cast<LRESULT>(count);
}

void HeldText::HandOver() {
  edit_has_text_ = true;
  CallWindowProcW(own_procedure_, control_, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(Wide(text_)));
}

// A hidden label is drawn by its first paint; a shown one now, on its device
// context, with no invalidation and no paint cycle of its own.
void HeldText::Draw() const {
  RECT client{};
  GetClientRect(control_, &client);
  if (IsRectEmpty(&client) || !IsWindowVisible(control_)) return;
  const HDC dc = GetDC(control_);
  const auto id = static_cast<UINT>(GetDlgCtrlID(control_));
  DRAWITEMSTRUCT item{ODT_STATIC, id, 0, ODA_DRAWENTIRE, 0, control_, dc, client, 0};
  SendMessageW(GetParent(control_), WM_DRAWITEM, id, reinterpret_cast<LPARAM>(&item));
  ReleaseDC(control_, dc);
}

}  // namespace win
