/*
 * Turns the slash-separated value paths of one loaded file into a flat list of nodes, an array of
 * children and a lookup by path. Build makes all three and ends with Relabel, which can also run
 * alone later, since it changes labels and roles but no indices or paths. Node 0 is the root and
 * stands in for paths that are not found.
 */
#include "presenter/element_nodes.h"

#include <algorithm>

#include "presenter/texts.h"

namespace presenter {
namespace {

std::string_view LastStep(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace

void ElementNodes::Clear() {
  nodes_.clear();
  children_.clear();
  child_begin_.clear();
  by_path_.clear();
}

// An index past the preview's files leaves the tree empty, though the index is still kept.
void ElementNodes::Build(const Preview& preview, std::uint32_t file) {
  Clear();
  file_ = file;
  if (file >= preview.files().size()) return;
  // Paths are views into the nodes' own strings: no node may move once
  // indexed, so every path is found before any node is made.
  const layout::FileResult& result = preview.files()[file].result;
  std::vector<std::string_view> paths;
  for (const layout::Value& value : result.Values()) {
    const std::string_view path = result.PathOf(value);
    // "w/main_wnd/title" adds "w", then "w/main_wnd", then itself. Ancestors thus come first, and
    // the parent lookup below always finds its node.
    for (std::size_t slash = path.find('/'); slash != std::string_view::npos; slash = path.find('/', slash + 1))
      paths.push_back(path.substr(0, slash));
    paths.push_back(path);
  }
  // Repeated paths are counted too, so this is an upper bound, with one more for the root. Growing
  // past it would move the nodes and leave the lookup's keys dangling.
  nodes_.reserve(paths.size() + 1);
  nodes_.push_back({});
  std::vector<std::vector<std::uint32_t>> children(1);
  for (std::string_view path : paths) {
    if (by_path_.contains(path)) continue;
    const std::size_t slash = path.rfind('/');
    const std::uint32_t parent = slash == std::string_view::npos ? 0 : by_path_.at(path.substr(0, slash));
    const auto node = static_cast<std::uint32_t>(nodes_.size());
    nodes_.push_back({parent, nodes_[parent].depth + 1, std::string(path), {}, {}});
    by_path_.emplace(nodes_.back().path, node);
    children[parent].push_back(node);
    children.emplace_back();
  }
  // If the root has children 1 and 3, and node 1 has child 2, children_ is 1, 3, 2 and
  // child_begin_ is 0, 2, 3, 3, 3. The extra last offset gives the last node an end.
  child_begin_.reserve(nodes_.size() + 1);
  for (const std::vector<std::uint32_t>& list : children) {
    child_begin_.push_back(static_cast<std::uint32_t>(children_.size()));
    children_.insert(children_.end(), list.begin(), list.end());
  }
  child_begin_.push_back(static_cast<std::uint32_t>(children_.size()));
  Relabel(preview);
}

void ElementNodes::Relabel(const Preview& preview) {
  if (nodes_.empty() || file_ >= preview.files().size()) return;
  const LoadedFile& file = preview.files()[file_];
  nodes_[0].label = file.name;
  for (std::size_t i = 1; i < nodes_.size(); ++i) {
    // Nodes that hold no values of their own keep this bare name and no role.
    nodes_[i].label = LastStep(nodes_[i].path);
    nodes_[i].role.reset();
  }
  // A node's anchor is that of its first value across, else of its first value.
  std::vector<bool> across(nodes_.size(), false), anchored(nodes_.size(), false);
  for (const layout::Value& value : file.result.Values()) {
    const auto found = by_path_.find(file.result.PathOf(value));
    if (found == by_path_.end()) continue;
    const std::uint32_t node = found->second;
    const bool horizontal = layout::IsHorizontal(value.attribute);
    // With y, x and width in that order, y sets the label, x replaces it and width is passed over.
    if (across[node] || (anchored[node] && !horizontal)) continue;
    nodes_[node].label = std::string(LastStep(nodes_[node].path)) + " — " + std::string(RoleText(value.role));
    nodes_[node].role = value.role;
    anchored[node] = true;
    across[node] = horizontal;
  }
}

std::span<const std::uint32_t> ElementNodes::ChildrenOf(std::uint32_t node) const {
  // After Clear there are no offsets at all, and this check then yields an empty span.
  if (node + 1 >= child_begin_.size()) return {};
  return std::span(children_).subspan(child_begin_[node], child_begin_[node + 1] - child_begin_[node]);
}

// Gives 0 for an empty tree as well, where no node 0 exists: check Empty() before using the result
// as an index.
std::uint32_t ElementNodes::NodeOf(std::string_view path) const {
  const auto found = by_path_.find(path);
  return found == by_path_.end() ? 0 : found->second;
}

}  // namespace presenter
