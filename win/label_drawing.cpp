/*
 * Paints a static control: a divider as one filled rectangle, a label as a background with text
 * over it. Wrapped and unwrapped labels both end in DrawSingleLine, which measures, aligns and
 * clips one line. Measuring uses the font selected in the device context, so DrawTableStatic
 * selects it before either path and puts the old one back afterwards.
 */
#include "win/label_drawing.h"

#include <algorithm>
#include <vector>

#include "shell/line_breaking.h"
#include "win/text.h"

namespace win {
namespace {

void DrawSingleLine(HDC dc, const RECT& box, std::u16string_view text, shell::Alignment alignment) {
  const auto length = static_cast<int>(text.size());
  std::vector<int> ends(text.size());
  SIZE size{};
  // Fills ends with the running width after each character; the limit of 0 is ignored because no
  // fit count is asked for.
  GetTextExtentExPointW(dc, reinterpret_cast<const wchar_t*>(text.data()), length, 0, nullptr, ends.data(), &size);
  std::vector<int> advances(text.size());
  // Running widths 7, 12, 20 become advances 7, 5, 8.
  for (std::size_t i = 0; i < ends.size(); ++i) advances[i] = ends[i] - (i == 0 ? 0 : ends[i - 1]);
  const int width = box.right - box.left;
  int left = box.left;
  if (alignment == shell::Alignment::Right) left = box.right - size.cx;
  // In a box from 10 to 110, text 40 wide starts at 40. Text 140 wide starts at -10 and loses both
  // ends to the clipping.
  if (alignment == shell::Alignment::Centre) left = box.left + (width - size.cx) / 2;
  ExtTextOutW(dc, left, box.top, ETO_CLIPPED, &box, reinterpret_cast<const wchar_t*>(text.data()),
              static_cast<UINT>(length), advances.data());
}

int TextWidth(HDC dc, std::u16string_view text) {
  SIZE size{};
  GetTextExtentPoint32W(dc, reinterpret_cast<const wchar_t*>(text.data()), static_cast<int>(text.size()), &size);
  return size.cx;
}

// The lines stand from the top, one text height apart; a line wider than the
// label starts at its left edge so that its beginning shows, and whatever lies
// beyond the label's edges is cut off.
void DrawLinesBrokenAtSpaces(HDC dc, const RECT& box, std::u16string_view text, shell::Alignment alignment) {
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  const int width = box.right - box.left;
  const auto width_of = [dc](std::u16string_view line) { return TextWidth(dc, line); };
  int top = box.top;
  for (const std::u16string& line : shell::LinesBrokenAtSpaces(text, width_of, width)) {
    if (top >= box.bottom) break;
    // The last row is cut at the label's bottom: with height 40 and lines of 16, rows start at 0,
    // 16 and 32, and the third is only 8 high.
    const RECT row{box.left, top, box.right, std::min<LONG>(top + metrics.tmHeight, box.bottom)};
    DrawSingleLine(dc, row, line, width_of(line) <= width ? alignment : shell::Alignment::Left);
    top += metrics.tmHeight;
  }
}

}  // namespace

void DrawTableStatic(const DRAWITEMSTRUCT& item, const shell::ControlDef& control, HFONT font) {
  HDC dc = item.hDC;
  if (control.kind == shell::ControlKind::Divider) {
    FillRect(dc, &item.rcItem, GetSysColorBrush(COLOR_BTNSHADOW));
    return;
  }
  // Painted before the check for empty text, so a label whose text was cleared loses its old
  // letters.
  FillRect(dc, &item.rcItem, GetSysColorBrush(COLOR_BTNFACE));
  const std::u16string text = WindowText(item.hwndItem);
  if (text.empty()) return;
  const HGDIOBJ old_font = SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  if (control.sizing == shell::LabelSizing::WordWrap) {
    DrawLinesBrokenAtSpaces(dc, item.rcItem, text, control.alignment);
  } else {
    DrawSingleLine(dc, item.rcItem, text, control.alignment);
  }
  SelectObject(dc, old_font);
}

}  // namespace win
