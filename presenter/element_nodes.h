#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "presenter/preview.h"

// The elements of one loaded file as a tree, by their paths: elements of the
// same path are one node, as an anchor given to a path is given to all of
// them and to everything under them. The file itself is the root.
namespace presenter {

struct ElementNode {
  static constexpr std::uint32_t kNone = UINT32_MAX;
  std::uint32_t parent = kNone;  // kNone for the root
  std::uint32_t depth = 0;       // 0 for the root
  std::string path;              // "w/main_wnd/actor_ch_info"; empty for the root
  // "actor_ch_info — от правого края": the element's name and the anchor of
  // its values across (or up and down when it has none across); the root's
  // is the file's name.
  std::string label;
  std::optional<layout::Role> role;  // the anchor the label names; none when it names none
};

class ElementNodes {
 public:
  ElementNodes() = default;
  // The index views the nodes' paths: a copy would view the original's.
  ElementNodes(const ElementNodes&) = delete;
  ElementNodes& operator=(const ElementNodes&) = delete;

  // The nodes of a file of the preview, in document order: a node comes
  // after its parent and before its next sibling.
  void Build(const Preview& preview, std::uint32_t file);
  void Clear();
  // The labels again after a change of anchors; the nodes stay.
  void Relabel(const Preview& preview);

  std::span<const ElementNode> Nodes() const { return nodes_; }
  std::span<const std::uint32_t> ChildrenOf(std::uint32_t node) const;
  std::uint32_t File() const { return file_; }
  bool Empty() const { return nodes_.empty(); }
  // The deepest node whose element holds a value of the file; the root when none.
  std::uint32_t NodeOf(std::string_view path) const;

 private:
  std::uint32_t file_ = 0;
  std::vector<ElementNode> nodes_;
  std::vector<std::uint32_t> children_;     // each node's children, node after node
  std::vector<std::uint32_t> child_begin_;  // into children_, one more than nodes_
  std::unordered_map<std::string_view, std::uint32_t> by_path_;  // views the nodes' paths
};

}  // namespace presenter
