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
    ListView_InsertColumn(list, static_cast<int>(&added - columns.data()), &column);
  }
}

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
    if (count > 0)
      ListView_RedrawItems(list, top, std::min(top + ListView_GetCountPerPage(list), static_cast<int>(count) - 1));
  } else
    ListView_SetItemCountEx(list, static_cast<int>(count), LVSICF_NOSCROLL);
  const std::vector<std::size_t> shown = SelectedItems(list);
  const std::optional<std::size_t> shown_focus = FocusedItem(list);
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
  buffer = text(static_cast<std::size_t>(item.iItem), static_cast<std::size_t>(item.iSubItem));
  item.pszText = const_cast<wchar_t*>(Wide(buffer));
}

LRESULT ColourItems(NMLVCUSTOMDRAW& draw, std::size_t items, const ItemBackground& background) {
  if (draw.nmcd.dwDrawStage == CDDS_PREPAINT) return CDRF_NOTIFYITEMDRAW;
  if (draw.nmcd.dwDrawStage != CDDS_ITEMPREPAINT || draw.nmcd.dwItemSpec >= items) return CDRF_DODEFAULT;
  if (const std::optional<COLORREF> colour = background(draw.nmcd.dwItemSpec)) {
    draw.clrTextBk = *colour;
    draw.clrText = RGB(0, 0, 0);
  }
  return CDRF_DODEFAULT;
}

bool PicksChanged(const NMHDR& header) {
  if (header.code == LVN_ODSTATECHANGED) return true;
  if (header.code != LVN_ITEMCHANGED) return false;
  const auto& change = reinterpret_cast<const NMLISTVIEW&>(header);
  return (change.uChanged & LVIF_STATE) != 0 &&
         ((change.uNewState ^ change.uOldState) & (LVIS_SELECTED | LVIS_FOCUSED)) != 0;
}

std::vector<std::size_t> SelectedItems(HWND list) {
  std::vector<std::size_t> selected;
  selected.reserve(static_cast<std::size_t>(ListView_GetSelectedCount(list)));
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
