/*
 * Serves a list view that holds no texts itself: it sets up columns, brings count, selection and
 * focus up to date, and answers the list's requests for text, tips and drawing through functions
 * the owner passes in. Painting runs through DrawItems in stages, from the whole list to an item
 * to a cell, with the colours read at the first stage kept in the caller's ListLook. Cells to be
 * cut in the middle are drawn here by DrawCut, with WithoutMiddle finding the longest text that
 * fits; the list draws the others.
 */
#include "win/virtual_list.h"

#include <algorithm>

#include "win/text.h"

namespace win {

void AddColumns(HWND list, std::span<const ListColumn> columns) {
  for (const ListColumn& added : columns) {
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
    column.fmt = added.right_aligned ? LVCFMT_RIGHT : LVCFMT_LEFT;
    column.cx = added.width;
    column.pszText = const_cast<wchar_t*>(Wide(added.header));
    // The column's index is its place in the span, got from its address, so the loop variable must
    // stay a reference.
    ListView_InsertColumn(list, static_cast<int>(&added - columns.data()), &column);
  }
}

// MulDiv rounds to the nearest pixel: 75 wide from 96 to 120 dots per inch is 93.75 and becomes
// 94.
void ScaleColumns(HWND list, int numerator, int denominator) {
  for (int i = 0; i < Header_GetItemCount(ListView_GetHeader(list)); ++i)
    ListView_SetColumnWidth(list, i, MulDiv(ListView_GetColumnWidth(list, i), numerator, denominator));
}

void ShowItems(HWND list, std::size_t count, std::span<const std::size_t> selected,
               std::optional<std::size_t> focused) {
  // The items' texts may be new though their count is not: the items in
  // view are drawn again, not the list's empty space or its header.
  if (ListView_GetItemCount(list) == static_cast<int>(count)) {
    const int top = ListView_GetTopIndex(list);
    // The last index is held to the list's end: top 10, 20 a page and 25 items redraw 10 to 24. An
    // empty list has no last item.
    if (count > 0)
      ListView_RedrawItems(list, top, std::min(top + ListView_GetCountPerPage(list), static_cast<int>(count) - 1));
  } else
    ListView_SetItemCountEx(list, static_cast<int>(count), LVSICF_NOSCROLL);
  const std::vector<std::size_t> shown = SelectedItems(list);
  const std::optional<std::size_t> shown_focus = FocusedItem(list);
  // SelectedItems gives ascending indexes, so `selected` has to be ascending to match here; in
  // another order the same selection is set anew each time. Returning here also leaves the scroll
  // position alone.
  if (std::equal(shown.begin(), shown.end(), selected.begin(), selected.end()) && shown_focus == focused) return;
  // Unselecting all items visits every one of them: only when some are selected.
  if (!shown.empty()) ListView_SetItemState(list, -1, 0, LVIS_SELECTED);
  if (shown_focus && shown_focus != focused) ListView_SetItemState(list, static_cast<int>(*shown_focus), 0, LVIS_FOCUSED);
  for (const std::size_t item : selected)
    ListView_SetItemState(list, static_cast<int>(item), LVIS_SELECTED, LVIS_SELECTED);
  if (focused) {
    ListView_SetItemState(list, static_cast<int>(*focused), LVIS_FOCUSED, LVIS_FOCUSED);
    ListView_EnsureVisible(list, static_cast<int>(*focused), FALSE);
  }
}

void AnswerText(NMLVDISPINFOW& asked, std::size_t items, std::size_t columns, const ItemText& text,
                std::u16string& buffer) {
  LVITEMW& item = asked.item;
  if ((item.mask & LVIF_TEXT) == 0 || item.iItem < 0 || static_cast<std::size_t>(item.iItem) >= items ||
      item.iSubItem < 0 || static_cast<std::size_t>(item.iSubItem) >= columns)
    return;
  // The list gets a pointer into the buffer, not a copy, so the caller's buffer must outlive this
  // call; a temporary would be gone before the text is drawn.
  buffer = text(static_cast<std::size_t>(item.iItem), static_cast<std::size_t>(item.iSubItem));
  item.pszText = const_cast<wchar_t*>(Wide(buffer));
}

namespace {

int TextWidth(HDC dc, std::u16string_view text) {
  SIZE size{};
  GetTextExtentPoint32W(dc, reinterpret_cast<const wchar_t*>(text.data()), static_cast<int>(text.size()), &size);
  return size.cx;
}

// Whether a cut before unit `at` would split a surrogate pair: the unit there is a low surrogate,
// the second half of a pair.
bool InsidePair(std::u16string_view text, std::size_t at) {
  return at > 0 && at < text.size() && text[at] >= 0xDC00 && text[at] <= 0xDFFF;
}

// The beginning and the end, `kept` units together, around the ellipsis;
// a surrogate pair is kept whole or not at all.
std::u16string Around(std::u16string_view text, std::size_t kept) {
  // The beginning gets the odd unit: 5 kept of 10 are the first 3 and the last 2. A split pair
  // moves the cut outwards, so slightly fewer units than `kept` may remain.
  std::size_t head = (kept + 1) / 2, tail = text.size() - kept / 2;
  if (InsidePair(text, head)) --head;
  if (InsidePair(text, tail)) ++tail;
  return std::u16string(text.substr(0, head)) + u"…" + std::u16string(text.substr(tail));
}

// A cell of a column cut in the middle, drawn as the list draws one: the
// row's selection or background, and the text inset as the list insets it.
void DrawCut(const NMLVCUSTOMDRAW& draw, const ListLook& look, std::optional<COLORREF> background,
             const std::u16string& text) {
  HWND list = draw.nmcd.hdr.hwndFrom;
  const int item = static_cast<int>(draw.nmcd.dwItemSpec);
  RECT cell{};
  // For the first column the label's rectangle is the cell alone, where LVIR_BOUNDS would give the
  // whole row.
  ListView_GetSubItemRect(list, item, draw.iSubItem, LVIR_LABEL, &cell);
  COLORREF back = background.value_or(look.back);
  COLORREF fore = background ? RGB(0, 0, 0) : look.text;
  // The selection's colours win over the item's own background.
  if (ListView_GetItemState(list, item, LVIS_SELECTED) != 0) {
    back = GetSysColor(look.focused ? COLOR_HIGHLIGHT : COLOR_BTNFACE);
    fore = GetSysColor(look.focused ? COLOR_HIGHLIGHTTEXT : COLOR_BTNTEXT);
  }
  // These two values stand for no colour or the default one and cannot be painted with.
  if (back == CLR_NONE || back == CLR_DEFAULT) back = GetSysColor(COLOR_WINDOW);
  const HDC dc = draw.nmcd.hdc;
  SetBkColor(dc, back);
  // With no text, ETO_OPAQUE just fills the cell with the background colour set above.
  ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &cell, nullptr, 0, nullptr);
  // 6 pixels at 96 dots per inch, 9 at 144.
  const int inset = MulDiv(6, GetDeviceCaps(dc, LOGPIXELSX), 96);
  // The text stands over the grid line at the cell's foot, not on it.
  const int grid = look.grid ? 1 : 0;
  RECT inside{cell.left + inset, cell.top, cell.right - inset, cell.bottom - grid};
  const std::u16string shown = WithoutMiddle(dc, text, inside.right - inside.left);
  SetTextColor(dc, fore);
  SetBkMode(dc, TRANSPARENT);
  // Without DT_NOPREFIX an ampersand would vanish and underline the next character.
  DrawTextW(dc, Wide(shown), static_cast<int>(shown.size()), &inside, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

}  // namespace

LRESULT DrawItems(NMLVCUSTOMDRAW& draw, std::size_t items, const ItemBackground& background,
                  std::span<const bool> cut_in_middle, const ItemText& text, ListLook& look) {
  HWND list = draw.nmcd.hdr.hwndFrom;
  // Comes first in each paint and fills `look` for the later stages, so the caller must pass the
  // same object to all of them. The return value asks for a call per item.
  if (draw.nmcd.dwDrawStage == CDDS_PREPAINT) {
    look = {ListView_GetTextColor(list), ListView_GetTextBkColor(list), GetFocus() == list,
            (ListView_GetExtendedListViewStyle(list) & LVS_EX_GRIDLINES) != 0};
    return CDRF_NOTIFYITEMDRAW;
  }
  const bool item = draw.nmcd.dwDrawStage == CDDS_ITEMPREPAINT;
  const bool cell = draw.nmcd.dwDrawStage == (CDDS_ITEMPREPAINT | CDDS_SUBITEM);
  if ((!item && !cell) || draw.nmcd.dwItemSpec >= items) return CDRF_DODEFAULT;
  const std::optional<COLORREF> colour = background(draw.nmcd.dwItemSpec);
  const auto column = static_cast<std::size_t>(draw.iSubItem);
  if (cell && column < cut_in_middle.size() && cut_in_middle[column]) {
    DrawCut(draw, look, colour, text(draw.nmcd.dwItemSpec, column));
    // The cell is already drawn; the list would otherwise draw its own text over it.
    return CDRF_SKIPDEFAULT;
  }
  // The colours are set again for each cell: the list keeps those of the cell before.
  draw.clrTextBk = colour.value_or(look.back);
  draw.clrText = colour ? RGB(0, 0, 0) : look.text;
  // An item's answer asks for calls per cell, without which no column could be drawn on its own.
  return item ? CDRF_NOTIFYSUBITEMDRAW : CDRF_DODEFAULT;
}

void AnswerTip(NMLVGETINFOTIPW& asked, std::size_t items, const ItemTip& tip) {
  if (asked.iItem < 0 || static_cast<std::size_t>(asked.iItem) >= items || asked.pszText == nullptr ||
      asked.cchTextMax <= 0)
    return;
  const std::u16string text = tip(static_cast<std::size_t>(asked.iItem));
  // Copies at most cchTextMax - 1 units and always ends with a null, so a longer tip is cut.
  lstrcpynW(asked.pszText, Wide(text), asked.cchTextMax);
}

std::u16string WithoutMiddle(HDC dc, std::u16string_view text, int width) {
  if (TextWidth(dc, text) <= width) return std::u16string(text);
  // The most units kept that fit, found by halving: the width grows with them.
  std::size_t fits = 0, over = text.size();
  // `fits` is the most known to fit and `over` the least known not to, the whole text at first. If
  // 6 of 10 fit, 5 fits, 7 does not, 6 does, and the loop ends at 6 and 7. If nothing fits, 0
  // leaves the ellipsis alone.
  while (over - fits > 1) {
    const std::size_t kept = (fits + over) / 2;
    (TextWidth(dc, Around(text, kept)) <= width ? fits : over) = kept;
  }
  return Around(text, fits);
}

int WidthShowing(HWND list, int count) {
  const UINT dpi = GetDpiForWindow(list);
  // Metrics are taken at the window's own density, to match the column widths; the two edges are
  // the left and right borders.
  int width = GetSystemMetricsForDpi(SM_CXVSCROLL, dpi) + 2 * GetSystemMetricsForDpi(SM_CXEDGE, dpi);
  for (int i = 0; i < count; ++i) width += ListView_GetColumnWidth(list, i);
  return width;
}

bool PicksChanged(const NMHDR& header) {
  // A list whose owner keeps the items reports a range selected at once this way, not item by
  // item.
  if (header.code == LVN_ODSTATECHANGED) return true;
  if (header.code != LVN_ITEMCHANGED) return false;
  const auto& change = reinterpret_cast<const NMLISTVIEW&>(header);
  // The exclusive or leaves the bits that differ, so a change of some other state does not count.
  return (change.uChanged & LVIF_STATE) != 0 &&
         ((change.uNewState ^ change.uOldState) & (LVIS_SELECTED | LVIS_FOCUSED)) != 0;
}

std::vector<std::size_t> SelectedItems(HWND list) {
  std::vector<std::size_t> selected;
  selected.reserve(static_cast<std::size_t>(ListView_GetSelectedCount(list)));
  // Starting from -1 includes item 0; each search goes on after the item found, which gives
  // ascending order.
  for (int item = ListView_GetNextItem(list, -1, LVNI_SELECTED); item >= 0;
       item = ListView_GetNextItem(list, item, LVNI_SELECTED))
    selected.push_back(static_cast<std::size_t>(item));
  return selected;
}

std::optional<std::size_t> FocusedItem(HWND list) {
  const int item = ListView_GetNextItem(list, -1, LVNI_FOCUSED);
  return item >= 0 ? std::optional<std::size_t>(static_cast<std::size_t>(item)) : std::nullopt;
}

}  // namespace win
