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
class TreeItems {
 public:
  static constexpr std::uint32_t kTop = UINT32_MAX;  // the parent of a top node
  struct Node {
    std::uint32_t parent;
    std::string_view key;
    std::u16string label;
  };

  void Show(HWND tree, std::span<const Node> nodes);
  // Selects a node's item and shows it, or selects none.
  void Select(HWND tree, std::optional<std::uint32_t> node) const;
  static std::optional<std::uint32_t> NodeOf(const TVITEMW& item);

 private:
  void Rebuild(HWND tree, std::span<const Node> nodes);

  std::vector<HTREEITEM> items_;
  std::vector<std::string> keys_;
  std::vector<std::u16string> labels_;
};

}  // namespace win
