#pragma once

#include <windows.h>

#include <cstddef>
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

// A count of items whose texts may be new, these selected and that one with
// the focus, in view; the list is told only what differs from what it shows.
void ShowItems(HWND list, std::size_t count, std::span<const std::size_t> selected,
               std::optional<std::size_t> focused);

std::vector<std::size_t> SelectedItems(HWND list);
std::optional<std::size_t> FocusedItem(HWND list);

}  // namespace win
