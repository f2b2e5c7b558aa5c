#pragma once

#include <windows.h>

#include <commctrl.h>

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

// A list view of the report kind whose items its owner keeps (LVS_OWNERDATA):
// the list holds only their count and which are selected.
namespace win {

struct ListColumn {
  std::u16string header;
  int width;  // pixels
  bool right_aligned;
};
void AddColumns(HWND list, std::span<const ListColumn> columns);
// Every column's width times numerator / denominator (another density).
void ScaleColumns(HWND list, int numerator, int denominator);

// A count of items whose texts may be new, these selected and that one with
// the focus, in view; the list is told only what differs from what it shows.
void ShowItems(HWND list, std::size_t count, std::span<const std::size_t> selected, std::optional<std::size_t> focused);

// What the list asks of its owner in WM_NOTIFY, for every cell it draws. What
// is answered is bounded by the owner's own count of items and of columns, the
// ones it can answer for; asking the list for its counts instead would cost
// messages for every cell.
// LVN_GETDISPINFOW: the text of an item's column; `buffer` keeps it while the list draws it.
using ItemText = std::function<std::u16string(std::size_t item, std::size_t column)>;
void AnswerText(NMLVDISPINFOW& asked, std::size_t items, std::size_t columns, const ItemText& text,
                std::u16string& buffer);
// NM_CUSTOMDRAW: an item on a background of its own, in black, or the list's
// colours (none); in the columns marked to be cut in the middle, a text too
// long for its column drawn without its middle.
using ItemBackground = std::function<std::optional<COLORREF>(std::size_t item)>;
// What the list draws every cell of one paint with, read from it when the
// paint begins: asked for each cell, it would cost messages a cell.
struct ListLook {
  COLORREF text = CLR_DEFAULT, back = CLR_DEFAULT;
  bool focused = false, grid = false;
};
LRESULT DrawItems(NMLVCUSTOMDRAW& draw, std::size_t items, const ItemBackground& background,
                  std::span<const bool> cut_in_middle, const ItemText& text, ListLook& look);
// LVN_GETINFOTIPW: the tip shown over an item, in place of any the list made.
using ItemTip = std::function<std::u16string(std::size_t item)>;
void AnswerTip(NMLVGETINFOTIPW& asked, std::size_t items, const ItemTip& tip);

// The text as drawn in `width` pixels with the font selected in `dc`: whole
// when it fits, else its beginning and end around "…".
std::u16string WithoutMiddle(HDC dc, std::u16string_view text, int width);
// The width that shows the list's first `count` columns whole beside its vertical scroll bar.
int WidthShowing(HWND list, int count);
// LVN_ITEMCHANGED, LVN_ODSTATECHANGED: whether the selection or the focus changed.
bool PicksChanged(const NMHDR& header);

std::vector<std::size_t> SelectedItems(HWND list);
std::optional<std::size_t> FocusedItem(HWND list);

}  // namespace win
