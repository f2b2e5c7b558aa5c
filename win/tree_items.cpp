/*
 * Fills a tree view from a node list and keeps a selection of several items on top of the tree's
 * own single caret. Show either updates labels in place or rebuilds the tree. Select, OnSelChanged
 * and OnClick each work out a new list of picks and hand it to Mark, which sets the item states
 * and stores the list. A node's index ties it all together: it is the position in items_, keys_
 * and labels_, the item's lParam, and the value held in picked_ and anchor_.
 */
#include "win/tree_items.h"

#include <windowsx.h>

#include <algorithm>

#include "win/text.h"

namespace win {
namespace {

std::uint32_t NodeAt(HWND tree, HTREEITEM item) {
  TVITEMW asked{};
  asked.mask = TVIF_PARAM;
  asked.hItem = item;
  TreeView_GetItem(tree, &asked);
  return static_cast<std::uint32_t>(asked.lParam);
}

}  // namespace

void TreeItems::Show(HWND tree, std::span<const Node> nodes) {
  // Keys must match in number and order; one node added, removed or moved rebuilds the tree.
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
  // Picks and anchor are indexes into the old nodes and would point at other items after the
  // rebuild.
  picked_.clear();
  anchor_.reset();
  for (const Node& node : nodes) {
    TVINSERTSTRUCTW insert{};
    // A parent has to come before its children, as only items already inserted can be looked up;
    // kTop is never below the size and so gives the root.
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
  // Turning redrawing on again does not paint what changed while it was off.
  InvalidateRect(tree, nullptr, TRUE);
}

void TreeItems::Select(HWND tree, std::span<const std::uint32_t> nodes) {
  std::vector<std::uint32_t> picked;
  for (const std::uint32_t node : nodes)
    if (node < items_.size()) picked.push_back(node);
  // The order counts too: {1, 2} and {2, 1} differ, because the last one gets the caret.
  if (picked == picked_) return;
  const HTREEITEM caret = picked.empty() ? nullptr : items_[picked.back()];
  // Moving the caret sends TVN_SELCHANGEDW before this call returns, and an owner passing it to
  // OnSelChanged gets a single pick; the anchor and the picks are therefore set afterwards.
  TreeView_SelectItem(tree, caret);
  if (caret != nullptr) TreeView_EnsureVisible(tree, caret);
  anchor_ = picked.empty() ? std::nullopt : std::optional(picked.front());
  Mark(tree, std::move(picked));
}

bool TreeItems::OnSelChanged(HWND tree, const NMTREEVIEWW& change) {
  // A caret moved by the program ignores Ctrl and Shift, whatever the user holds down.
  const bool by_user = change.action == TVC_BYMOUSE || change.action == TVC_BYKEYBOARD;
  const bool adding = by_user && GetKeyState(VK_CONTROL) < 0, extending = by_user && GetKeyState(VK_SHIFT) < 0;
  const HTREEITEM item = change.itemNew.hItem;
  const auto node = static_cast<std::uint32_t>(change.itemNew.lParam);
  std::vector<std::uint32_t> picked;
  if (item == nullptr || node >= items_.size()) {
    anchor_.reset();
  } else if (extending && anchor_) {
    // The anchor stays, so a further Shift pick starts from the same item again.
    picked = ShownBetween(tree, *anchor_, node);
  } else if (adding) {
    // With {1, 4} picked, Ctrl on 4 leaves {1} and Ctrl on 6 gives {1, 4, 6}.
    picked = picked_;
    const auto found = std::find(picked.begin(), picked.end(), node);
    if (found != picked.end())
      picked.erase(found);
    else
      picked.push_back(node);
    anchor_ = node;
  } else {
    picked = {node};
    anchor_ = node;
  }
  return Mark(tree, std::move(picked));
}

bool TreeItems::OnClick(HWND tree) {
  // With fewer than two picks there is nothing to reduce, and clicks with Ctrl or Shift are not
  // plain ones.
  if (picked_.size() < 2 || GetKeyState(VK_CONTROL) < 0 || GetKeyState(VK_SHIFT) < 0) return false;
  const DWORD at = GetMessagePos();
  TVHITTESTINFO hit{};
  // The position is in screen coordinates, negative on a monitor left of or above the primary one,
  // hence the signed macros.
  hit.pt = {GET_X_LPARAM(at), GET_Y_LPARAM(at)};
  ScreenToClient(tree, &hit.pt);
  if (TreeView_HitTest(tree, &hit) == nullptr || (hit.flags & TVHT_ONITEM) == 0 ||
      hit.hItem != TreeView_GetSelection(tree))
    return false;
  anchor_ = NodeAt(tree, hit.hItem);
  return Mark(tree, {*anchor_});
}

std::vector<std::uint32_t> TreeItems::ShownBetween(HWND tree, std::uint32_t from, std::uint32_t to) const {
  std::vector<std::uint32_t> between;
  bool inside = false;
  // Walks the shown items from the top, so either end may come first. From 5 to 2 collects 2, 3,
  // 4, 5, which the rotation below turns into 3, 4, 5, 2.
  for (HTREEITEM item = TreeView_GetRoot(tree); item != nullptr; item = TreeView_GetNextVisible(tree, item)) {
    const std::uint32_t node = NodeAt(tree, item);
    const bool end = node == from || node == to;
    if (inside || end) between.push_back(node);
    if (end && (inside || from == to)) break;
    inside = inside || end;
  }
  // The caret's node last, as a single pick has it.
  if (const auto caret = std::find(between.begin(), between.end(), to); caret != between.end())
    std::rotate(caret, caret + 1, between.end());
  return between;
}

bool TreeItems::Mark(HWND tree, std::vector<std::uint32_t> picked) {
  // Marked again even when the same: moving the caret unmarks the item it left.
  const bool changed = picked != picked_;
  // Runs while picked_ still holds the old picks. Each node in either list must be a valid index
  // into items_.
  for (const std::uint32_t node : picked_)
    if (std::find(picked.begin(), picked.end(), node) == picked.end())
      TreeView_SetItemState(tree, items_[node], 0, TVIS_SELECTED);
  for (const std::uint32_t node : picked) TreeView_SetItemState(tree, items_[node], TVIS_SELECTED, TVIS_SELECTED);
  picked_ = std::move(picked);
  return changed;
}

}  // namespace win
