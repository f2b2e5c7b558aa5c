#pragma once

#include <windows.h>

#include <commctrl.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace win {

// The items of a tree view made from a list of nodes, each after its parent.
// Shown again with the same nodes (by their keys), only the labels that
// changed are set: the tree keeps its scroll position and what is expanded.
// A new tree opens its top items and their children.
// An item's lParam is its node's index.
//
// Several items are picked as in Explorer's lists, which the system's tree
// does not do itself: a click or a move picks one, Ctrl+click adds or takes
// away one, Shift picks the items shown between the last single pick and
// this one. The picked items carry TVIS_SELECTED, the caret among them.
class TreeItems {
 public:
  static constexpr std::uint32_t kTop = UINT32_MAX;  // the parent of a top node
  struct Node {
    std::uint32_t parent;
    std::string_view key;
    std::u16string label;
  };

  void Show(HWND tree, std::span<const Node> nodes);
  // Picks these nodes' items, the caret on the last, and shows it.
  void Select(HWND tree, std::span<const std::uint32_t> nodes);
  const std::vector<std::uint32_t>& picked() const { return picked_; }
  // TVN_SELCHANGEDW: picks as the keys held down say. Whether the picks changed.
  bool OnSelChanged(HWND tree, const NMTREEVIEWW& change);
  // NM_CLICK: a plain click on the caret, which the tree does not report as
  // a change, leaves it picked alone. Whether the picks changed.
  bool OnClick(HWND tree);

 private:
  void Rebuild(HWND tree, std::span<const Node> nodes);
  std::vector<std::uint32_t> ShownBetween(HWND tree, std::uint32_t from, std::uint32_t to) const;
  // Marks the items of `picked` selected and unmarks those picked before;
  // whether that changed the picks.
  bool Mark(HWND tree, std::vector<std::uint32_t> picked);

  std::vector<HTREEITEM> items_;
  std::vector<std::string> keys_;
  std::vector<std::u16string> labels_;
  std::vector<std::uint32_t> picked_;
  std::optional<std::uint32_t> anchor_;  // the last single pick, where Shift picks from
};

}  // namespace win
