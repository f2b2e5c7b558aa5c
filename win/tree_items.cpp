#include "win/tree_items.h"

#include <algorithm>

#include "win/text.h"

namespace win {

void TreeItems::Show(HWND tree, std::span<const Node> nodes) {
  const bool same = std::equal(keys_.begin(), keys_.end(), nodes.begin(), nodes.end(),
                               [](const std::string& key, const Node& node) { return key == node.key; });
  if (!same) return Rebuild(tree, nodes);
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    if (nodes[i].label == labels_[i]) continue;
    labels_[i] = nodes[i].label;
    TVITEMW item{};
    item.mask = TVIF_TEXT;
    item.hItem = items_[i];
    item.pszText = const_cast<wchar_t*>(Wide(labels_[i]));
    TreeView_SetItem(tree, &item);
  }
}

void TreeItems::Rebuild(HWND tree, std::span<const Node> nodes) {
  SendMessageW(tree, WM_SETREDRAW, FALSE, 0);
  TreeView_DeleteAllItems(tree);
  items_.clear();
  keys_.clear();
  labels_.clear();
  for (const Node& node : nodes) {
    TVINSERTSTRUCTW insert{};
    insert.hParent = node.parent < items_.size() ? items_[node.parent] : TVI_ROOT;
    insert.hInsertAfter = TVI_LAST;
    insert.item.mask = TVIF_TEXT | TVIF_PARAM;
    insert.item.pszText = const_cast<wchar_t*>(Wide(node.label));
    insert.item.lParam = static_cast<LPARAM>(items_.size());
    items_.push_back(TreeView_InsertItem(tree, &insert));
    keys_.emplace_back(node.key);
    labels_.push_back(node.label);
  }
  // The top items and their children open: what one looks for first is a level or two down.
  for (std::size_t i = 0; i < nodes.size(); ++i)
    if (nodes[i].parent == kTop || (nodes[i].parent < nodes.size() && nodes[nodes[i].parent].parent == kTop))
      TreeView_Expand(tree, items_[i], TVE_EXPAND);
  SendMessageW(tree, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(tree, nullptr, TRUE);
}

void TreeItems::Select(HWND tree, std::optional<std::uint32_t> node) const {
  const HTREEITEM item = node && *node < items_.size() ? items_[*node] : nullptr;
  TreeView_SelectItem(tree, item);
  if (item != nullptr) TreeView_EnsureVisible(tree, item);
}

std::optional<std::uint32_t> TreeItems::NodeOf(const TVITEMW& item) {
  if (item.hItem == nullptr) return std::nullopt;
  return static_cast<std::uint32_t>(item.lParam);
}

}  // namespace win
