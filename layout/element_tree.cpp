#include "layout/element_tree.h"

#include <unordered_map>

#include "layout/number_text.h"

namespace layout {

std::optional<ScanError> ElementTree::Build(std::string_view bytes) {
  elements_.clear();
  attributes_.clear();
  paths_.clear();
  open_.clear();
  bytes_ = bytes;
  value_count_ = 0;
  first_unquoted_.reset();
  return scanner_.Scan(bytes, *this);
}

void ElementTree::Open(const StartTag& tag) {
  Element e;
  e.tag = tag.name;
  if (!open_.empty()) {
    e.parent = open_.back();
    Element& parent = elements_[e.parent];
    ++(tag.name == "texture" ? parent.texture_children : parent.other_children);
  }
  const auto index = static_cast<std::uint32_t>(elements_.size());
  e.path_begin = static_cast<std::uint32_t>(paths_.size());
  if (e.parent != Element::kNone) {
    const Element& parent = elements_[e.parent];
    // Room first, so that the parent's path is not moved while it is copied.
    paths_.reserve(paths_.size() + parent.path_size + 1 + tag.name.size());
    paths_.append(paths_, parent.path_begin, parent.path_size);
    paths_ += '/';
  }
  paths_ += tag.name;
  e.path_size = static_cast<std::uint32_t>(paths_.size() - e.path_begin);
  e.name_end = static_cast<std::uint32_t>(tag.name.data() - bytes_.data() + tag.name.size());
  e.first_attribute = static_cast<std::uint32_t>(attributes_.size());
  for (const ScannedAttribute& a : tag.attributes) {
    if (a.name == "alignment") {
      e.alignment = AlignmentNamed(a.value);
      e.at_right = a.value.find('r') != std::string_view::npos;
      e.at_bottom = a.value.find('b') != std::string_view::npos;
    }
    e.real_pixels = e.real_pixels || (a.name == "as_is" && a.value == "1");
    e.engine_scaled = e.engine_scaled || (a.name == "auto_kx" && a.value == "1");
    const char before = a.value_offset == 0 ? '\0' : bytes_[a.value_offset - 1];
    if (!first_unquoted_ && before != '"' && before != '\'') first_unquoted_ = a.value_offset;
    const std::optional<Attribute> which = AttributeNamed(a.name);
    if (!which && a.name != "stretch" && a.name != "id") continue;
    if (which) ++value_count_;
    if (which && IsGeometry(*which)) e.geometry[static_cast<int>(*which)] = static_cast<std::uint32_t>(attributes_.size());
    attributes_.push_back({a.name, a.value, static_cast<std::uint32_t>(a.value_offset), which});
  }
  e.attribute_count = static_cast<std::uint32_t>(attributes_.size()) - e.first_attribute;
  e.attributes_end = e.name_end;
  if (!tag.attributes.empty()) {
    const ScannedAttribute& last = tag.attributes.back();
    std::size_t end = last.value_offset + last.value.size();
    if (end < bytes_.size() && (bytes_[end] == '"' || bytes_[end] == '\'')) ++end;
    e.attributes_end = static_cast<std::uint32_t>(end);
  }
  elements_.push_back(e);
  open_.push_back(index);
}

void ElementTree::Close() { open_.pop_back(); }

const TreeAttribute* ElementTree::Find(const Element& e, std::string_view name) const {
  for (std::uint32_t i = 0; i < e.attribute_count; ++i)
    if (attributes_[e.first_attribute + i].name == name) return &attributes_[e.first_attribute + i];
  return nullptr;
}

std::optional<core::Number> ElementTree::NumberOf(const Element& e, Attribute a) const {
  const TreeAttribute* attribute = Find(e, a);
  if (!attribute) return std::nullopt;
  return PlainNumberIn(attribute->value);
}

Span ElementTree::SpanOf(const Element& e, bool across) const {
  const std::optional<core::Number> position = NumberOf(e, across ? Attribute::X : Attribute::Y);
  const std::optional<core::Number> size = NumberOf(e, across ? Attribute::Width : Attribute::Height);
  return layout::SpanOf(e.alignment, position.value_or(0), size.value_or(0));
}

std::vector<std::uint32_t> ElementTree::Occurrences() const {
  std::vector<std::uint32_t> occurrences(elements_.size());
  std::unordered_map<std::string_view, std::uint32_t> seen;
  for (std::size_t i = 0; i < elements_.size(); ++i) occurrences[i] = seen[PathOf(elements_[i])]++;
  return occurrences;
}

}  // namespace layout
