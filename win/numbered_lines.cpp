#include "win/numbered_lines.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "win/text.h"

namespace win {
namespace {

// Replaces only the span that differs from what the edit shows: the edit
// measures its lines again from that span on, not from the first, and a
// line or two that changed (another row's anchor) costs what it changes.
void ReplaceChangedSpan(HWND edit, std::u16string_view text) {
  const std::u16string shown = WindowText(edit);
  const std::size_t common = std::min(shown.size(), text.size());
  const std::size_t begin =
      static_cast<std::size_t>(std::mismatch(shown.begin(), shown.begin() + common, text.begin()).first - shown.begin());
  if (begin == shown.size() && begin == text.size()) return;
  const std::size_t end_common = static_cast<std::size_t>(
      std::mismatch(shown.rbegin(), shown.rbegin() + (common - begin), text.rbegin()).first - shown.rbegin());
  const std::u16string replacement(text.substr(begin, text.size() - end_common - begin));
  SendMessageW(edit, EM_SETSEL, begin, shown.size() - end_common);
  SendMessageW(edit, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(Wide(replacement)));
}

// The first line in view and where its start lies.
std::pair<LRESULT, LRESULT> ViewOf(HWND edit) {
  const LRESULT first = SendMessageW(edit, EM_GETFIRSTVISIBLELINE, 0, 0);
  return {first, SendMessageW(edit, EM_POSFROMCHAR, SendMessageW(edit, EM_LINEINDEX, first, 0), 0)};
}

std::pair<DWORD, DWORD> SelectionOf(HWND edit) {
  DWORD begin = 0, end = 0;
  SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&begin), reinterpret_cast<LPARAM>(&end));
  return {begin, end};
}

// Selects the mark and shows it as the lines would be shown afresh: from the
// top left, scrolled only as far as the mark needs (the replacement left the
// view where it ended). Scrolling back and on is not drawn: the edit is drawn
// once, and only when its view or its selection changed.
void ShowFromTopLeft(HWND edit, std::pair<std::size_t, std::size_t> mark) {
  const auto view = ViewOf(edit);
  const auto selection = SelectionOf(edit);
  SendMessageW(edit, WM_SETREDRAW, FALSE, 0);
  if (view.first != 0) SendMessageW(edit, EM_LINESCROLL, 0, -view.first);
  if (static_cast<short>(LOWORD(view.second)) < 0) SendMessageW(edit, WM_HSCROLL, SB_LEFT, 0);
  SendMessageW(edit, EM_SETSEL, mark.first, mark.second);
  SendMessageW(edit, EM_SCROLLCARET, 0, 0);
  SendMessageW(edit, WM_SETREDRAW, TRUE, 0);
  if (ViewOf(edit) != view || SelectionOf(edit) != selection) InvalidateRect(edit, nullptr, FALSE);
}

}  // namespace

void ShowNumberedLines(HWND edit, std::span<const NumberedLine> lines) {
  constexpr std::size_t kNumberWidth = 6;
  std::u16string text;
  std::optional<std::pair<std::size_t, std::size_t>> mark;
  for (const NumberedLine& line : lines) {
    if (!text.empty()) text += u"\r\n";
    if (line.number.size() < kNumberWidth) text.append(kNumberWidth - line.number.size(), u' ');
    text += line.number + u"  ";
    if (!mark && line.mark_size > 0)
      mark = {text.size() + line.mark_begin, text.size() + line.mark_begin + line.mark_size};
    text += line.text;
  }
  ReplaceChangedSpan(edit, text);
  ShowFromTopLeft(edit, mark.value_or(std::pair<std::size_t, std::size_t>{0, 0}));
}

}  // namespace win
