#include "win/list_field.h"

#include <commctrl.h>

#include <stdexcept>

#include "core/text_case.h"
#include "shell/completion.h"
#include "win/text.h"

namespace win {
namespace {

constexpr int kVisibleEntries = 8;

// Counts the program's own writes, so that the edit's change notifications
// they cause are not taken for the user's.
class OwnWrite {
 public:
  explicit OwnWrite(int& count) : count_(count) { ++count_; }
  ~OwnWrite() { --count_; }
  OwnWrite(const OwnWrite&) = delete;
  OwnWrite& operator=(const OwnWrite&) = delete;

 private:
  int& count_;
};

HWND EditOf(HWND combo) {
  COMBOBOXINFO info{};
  info.cbSize = sizeof info;
  GetComboBoxInfo(combo, &info);
  return info.hwndItem;
}

}  // namespace

ListField::ListField(HWND parent, int id, std::size_t limit, std::function<void()> on_user_change)
    : combo_(CreateWindowExW(0, L"COMBOBOX", L"", WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL,
                             0, 0, 0, 0, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                             reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(parent, GWLP_HINSTANCE)), nullptr)),
      edit_(EditOf(combo_)),
      limit_(limit),
      on_user_change_(std::move(on_user_change)) {
  // 0 lifts the edit's default limit of 30,000 characters: a pasted text of
  // any length stays whole.
  SendMessageW(combo_, CB_LIMITTEXT, limit_, 0);
  SendMessageW(combo_, CB_SETMINVISIBLE, kVisibleEntries, 0);
  SetWindowSubclass(edit_, &ListField::EditProc, 0, reinterpret_cast<DWORD_PTR>(this));
}

ListField::~ListField() {
  if (IsWindow(edit_)) RemoveWindowSubclass(edit_, &ListField::EditProc, 0);
}

void ListField::Place(const shell::Rect& rect, HFONT font) {
  SendMessageW(combo_, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  // The window's height spans the open list; the closed field is as high as
  // its selection field plus the frame, which is adjusted to the design.
  const auto entry_height = static_cast<int>(SendMessageW(combo_, CB_GETITEMHEIGHT, 0, 0));
  MoveWindow(combo_, rect.left, rect.top, rect.width, rect.height + kVisibleEntries * entry_height + 2, TRUE);
  RECT closed{};
  GetWindowRect(combo_, &closed);
  const int difference = rect.height - (closed.bottom - closed.top);
  if (difference != 0) {
    const auto field_height = static_cast<int>(SendMessageW(combo_, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0));
    SendMessageW(combo_, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), field_height + difference);
  }
}

// The edit part holds the text: asked directly, without the combo box's relay.
std::u16string ListField::Text() const { return WindowText(edit_); }

// A text the field already shows is not written again, so that it keeps its
// selection and is not drawn again.
void ListField::SetText(std::u16string_view text) {
  if (Text() == UpToNull(text)) return;
  const OwnWrite own(own_writes_);
  SetControlText(combo_, text);
}

void ListField::AppendChoice(std::u16string_view text) {
  const std::u16string entry(text);
  const LRESULT index = SendMessageW(combo_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Wide(entry)));
  if (index == CB_ERR || index == CB_ERRSPACE) throw std::runtime_error("Unable to insert a line");
  choices_.push_back(entry);
}

std::optional<std::size_t> ListField::FindChoice(std::u16string_view text) const {
  for (std::size_t i = 0; i < choices_.size(); ++i)
    if (core::EqualsIgnoringCase(choices_[i], text)) return i;
  return std::nullopt;
}

void ListField::OnNotification(WORD code) {
  switch (code) {
    case CBN_EDITCHANGE:
      // Typed without completion, deleted, cut or pasted.
      if (own_writes_ > 0) return;
      current_.reset();
      on_user_change_();
      return;
    case CBN_SELCHANGE:
      ShowPicked();
      return;
    default:
      return;
  }
}

void ListField::ShowPicked() {
  const LRESULT picked = SendMessageW(combo_, CB_GETCURSEL, 0, 0);
  if (picked == CB_ERR || static_cast<std::size_t>(picked) >= choices_.size()) return;
  const auto index = static_cast<std::size_t>(picked);
  // The edit takes the entry's text only after this notification; it is put
  // there now, so that the calculation reads the picked text.
  const std::u16string before = Text();
  {
    const OwnWrite own(own_writes_);
    SetControlText(edit_, choices_[index]);
    SendMessageW(edit_, EM_SETSEL, 0, -1);
  }
  const bool changed = current_ != index || before != choices_[index];
  current_ = index;
  if (changed) on_user_change_();
}

bool ListField::CompleteTyped(char16_t typed) {
  DWORD start = 0;
  DWORD end = 0;
  SendMessageW(edit_, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  const shell::EditState before{Text(), start, end - start};
  const shell::TypedCharacter result = shell::TypeCharacter(before, current_, typed, choices_, limit_);
  if (!result.completed) return false;
  {
    const OwnWrite own(own_writes_);
    if (result.edit.text != before.text) SetControlText(edit_, result.edit.text);
    const std::size_t selection_end = result.edit.selection_start + result.edit.selection_length;
    SendMessageW(edit_, EM_SETSEL, result.edit.selection_start, static_cast<LPARAM>(selection_end));
  }
  current_ = result.current;
  if (result.changed) on_user_change_();
  return true;
}

LRESULT CALLBACK ListField::EditProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR /*id*/,
                                     DWORD_PTR field) {
  if (message == WM_CHAR && shell::IsTypedCharacter(static_cast<char16_t>(wparam)) &&
      reinterpret_cast<ListField*>(field)->CompleteTyped(static_cast<char16_t>(wparam)))
    return 0;
  return DefSubclassProc(window, message, wparam, lparam);
}

}  // namespace win
