#include "win/label_drawing.h"

#include <vector>

#include "win/text.h"

namespace win {
namespace {

UINT DrawTextAlignment(shell::Alignment alignment) {
  switch (alignment) {
    case shell::Alignment::Right:
      return DT_RIGHT;
    case shell::Alignment::Centre:
      return DT_CENTER;
    case shell::Alignment::Left:
      break;
  }
  return DT_LEFT;
}

void DrawSingleLine(HDC dc, const RECT& box, std::u16string_view text, shell::Alignment alignment) {
  const auto length = static_cast<int>(text.size());
  std::vector<int> ends(text.size());
  SIZE size{};
  GetTextExtentExPointW(dc, reinterpret_cast<const wchar_t*>(text.data()), length, 0, nullptr, ends.data(), &size);
  std::vector<int> advances(text.size());
  for (std::size_t i = 0; i < ends.size(); ++i) advances[i] = ends[i] - (i == 0 ? 0 : ends[i - 1]);
  const int width = box.right - box.left;
  int left = box.left;
  if (alignment == shell::Alignment::Right) left = box.right - size.cx;
  if (alignment == shell::Alignment::Centre) left = box.left + (width - size.cx) / 2;
  ExtTextOutW(dc, left, box.top, ETO_CLIPPED, &box, reinterpret_cast<const wchar_t*>(text.data()),
              static_cast<UINT>(length), advances.data());
}

}  // namespace

void DrawTableStatic(const DRAWITEMSTRUCT& item, const shell::ControlDef& control, HFONT font) {
  HDC dc = item.hDC;
  if (control.kind == shell::ControlKind::Divider) {
    FillRect(dc, &item.rcItem, GetSysColorBrush(COLOR_BTNSHADOW));
    return;
  }
  FillRect(dc, &item.rcItem, GetSysColorBrush(COLOR_BTNFACE));
  const std::u16string text = WindowText(item.hwndItem);
  if (text.empty()) return;
  const HGDIOBJ old_font = SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  if (control.sizing == shell::LabelSizing::WordWrap) {
    RECT box = item.rcItem;
    DrawTextW(dc, Wide(text), static_cast<int>(text.size()), &box,
              DrawTextAlignment(control.alignment) | DT_TOP | DT_WORDBREAK | DT_NOPREFIX);
  } else {
    DrawSingleLine(dc, item.rcItem, text, control.alignment);
  }
  SelectObject(dc, old_font);
}

}  // namespace win
