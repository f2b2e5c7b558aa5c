/*
 * Stores a window's normal rectangle and its list's column widths as two raw binary values, and
 * applies them again after checking their sizes. The two functions must agree on the value names
 * and on the byte layout. The list needs its columns before either call, because the header's
 * count sets how many widths are written or expected. Widths and place are restored independently,
 * and the result speaks for the place alone.
 */
#include "win/kept_place.h"

#include <commctrl.h>

#include <vector>

namespace win {
namespace {

constexpr wchar_t kPlace[] = L"place";
// Under a name of this order of the layout-file window's columns: widths
// kept for another order would land on the wrong ones.
constexpr wchar_t kColumns[] = L"table-columns";

int ColumnCount(HWND list) { return Header_GetItemCount(ListView_GetHeader(list)); }

}  // namespace

void KeepPlace(HWND window, HWND list, const wchar_t* key) {
  WINDOWPLACEMENT placement{};
  placement.length = sizeof placement;
  GetWindowPlacement(window, &placement);
  RegSetKeyValueW(HKEY_CURRENT_USER, key, kPlace, REG_BINARY, &placement.rcNormalPosition,
                  sizeof placement.rcNormalPosition);
  std::vector<int> widths(static_cast<std::size_t>(ColumnCount(list)));
  for (std::size_t i = 0; i < widths.size(); ++i) widths[i] = ListView_GetColumnWidth(list, static_cast<int>(i));
  RegSetKeyValueW(HKEY_CURRENT_USER, key, kColumns, REG_BINARY, widths.data(),
                  static_cast<DWORD>(widths.size() * sizeof(int)));
}

bool RestorePlace(HWND window, HWND list, const wchar_t* key) {
  std::vector<int> widths(static_cast<std::size_t>(ColumnCount(list)));
  DWORD size = static_cast<DWORD>(widths.size() * sizeof(int));
  // Five columns expect 20 bytes: four stored widths give 16 and are ignored, and six don't fit
  // the buffer, so the call fails. A width of zero leaves its column as it is.
  if (RegGetValueW(HKEY_CURRENT_USER, key, kColumns, RRF_RT_REG_BINARY, nullptr, widths.data(), &size) ==
          ERROR_SUCCESS &&
      size == widths.size() * sizeof(int))
    for (std::size_t i = 0; i < widths.size(); ++i)
      if (widths[i] > 0) ListView_SetColumnWidth(list, static_cast<int>(i), widths[i]);
  RECT place{};
  // The read above overwrote size, so it is set again for the rectangle.
  size = sizeof place;
  // Touching a monitor at one corner is enough; a rectangle without width or height is refused.
  if (RegGetValueW(HKEY_CURRENT_USER, key, kPlace, RRF_RT_REG_BINARY, nullptr, &place, &size) != ERROR_SUCCESS ||
      size != sizeof place || place.right <= place.left || place.bottom <= place.top ||
      MonitorFromRect(&place, MONITOR_DEFAULTTONULL) == nullptr)
    return false;
  SetWindowPos(window, nullptr, place.left, place.top, place.right - place.left, place.bottom - place.top,
               SWP_NOZORDER | SWP_NOACTIVATE);
  return true;
}

}  // namespace win
