/*
 * Turns a layout file's bytes into flat lists of elements and kept attributes, plus one string
 * holding the elements' paths. Build clears the previous file's state and hands the tree to the
 * scanner, whose Open and Close calls maintain a stack of open elements. Elements are stored in
 * the order their tags open, so a parent's index is lower than its children's. Values stay in the
 * file's bytes and are referred to by offset, so those bytes must outlive the tree's use. The
 * lookups then read numbers, spans and repeat counts from these lists.
 */
#include "layout/element_tree.h"

#include <array>
#include <cstring>
#include <unordered_map>

#include "layout/number_text.h"

namespace layout {

namespace {

// The names kept, by their number: the attributes' own in their order
// (NameOf; stretch last), then id.
constexpr std::string_view kKeptNames[] = {"x",      "y",       "width",   "height",  "cell_width", "dx",
                                           "normal_x", "over_x", "scroll_box_offset_x", "width_v", "stretch", "id"};
// Stretch is the last attribute and numbering starts at 0, so the attributes take its number plus
// one names, and id takes one more.
static_assert(std::size(kKeptNames) == static_cast<std::size_t>(Attribute::Stretch) + 2);

// The numbers of the kept names of each size (two at most share one): most
// attributes of a layout (light_anim, la_cyclic, font, complex_mode) are
// told apart by their size alone.
constexpr std::size_t kLongestKept = 24;
constexpr auto kKeptBySize = [] {
  std::array<std::array<std::uint8_t, 2>, kLongestKept> all{};
  for (auto& candidates : all) candidates = {Element::kAbsent, Element::kAbsent};
  for (std::uint8_t i = 0; i < std::size(kKeptNames); ++i) {
    // A third name of the same size would overwrite the second slot and no longer be found; dx and
    // id already fill the slots for size 2.
    auto& candidates = all[kKeptNames[i].size()];
    candidates[candidates[0] == Element::kAbsent ? 0 : 1] = i;
  }
  return all;
}();

// The start tags in the bytes, or a few more (those inside comments): the
// elements' room, taken at once rather than doubled as they come.
std::size_t StartTagsIn(std::string_view bytes) {
  std::size_t tags = 0;
  for (const char* p = bytes.data(), *end = p + bytes.size();
       (p = static_cast<const char*>(std::memchr(p, '<', static_cast<std::size_t>(end - p)))) != nullptr;) {
    if (++p == end) break;
    if (*p != '/' && *p != '!' && *p != '?') ++tags;
  }
  return tags;
}

// The same bytes, compared here rather than by a call: the names are short.
bool SameShortName(std::string_view a, std::string_view b) {
  // Both views must have the same size, which holds for names taken from one size's candidates.
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i]) return false;
  return true;
}

}  // namespace

std::optional<KeptName> KeptName::Of(std::string_view name) {
  // The size indexes the table, so a name of 24 bytes or more has to be turned away first.
  if (name.empty() || name.size() >= kLongestKept) return std::nullopt;
  for (const std::uint8_t i : kKeptBySize[name.size()])
    if (i != Element::kAbsent && SameShortName(kKeptNames[i], name)) return KeptName(i);
  return std::nullopt;
}

std::optional<Attribute> KeptName::Holds() const {
  // Stretch and id are kept by name but hold no number to convert, so they are not counted as
  // values.
  if (index_ >= static_cast<std::uint8_t>(Attribute::Stretch)) return std::nullopt;
  return static_cast<Attribute>(index_);
}

KeptName::operator std::string_view() const { return kKeptNames[index_]; }

std::optional<ScanError> ElementTree::Build(std::string_view bytes) {
  elements_.clear();
  attributes_.clear();
  paths_.clear();
  open_.assign(1, OpenElement{Element::kNone});  // the top level
  bytes_ = bytes;
  value_count_ = 0;
  first_unquoted_.reset();
  // An estimate that runs high only wastes room.
  elements_.reserve(StartTagsIn(bytes));
  return scanner_.Scan(bytes, *this);
}

void ElementTree::Open(const StartTag& tag) {
  Element e;
  e.tag = tag.name;
  OpenElement& outer = open_.back();
  e.parent = outer.element;
  if (e.parent != Element::kNone) {
    Element& parent = elements_[e.parent];
    ++(tag.name == "texture" ? parent.texture_children : parent.other_children);
  }
  const auto index = static_cast<std::uint32_t>(elements_.size());
  std::uint32_t first_cousin = Element::kNone;
  if (outer.last_child != Element::kNone && elements_[outer.last_child].tag == tag.name) {
    // A run of siblings of one tag (the items of a list) has one path.
    const Element& sibling = elements_[outer.last_child];
    e.path_begin = sibling.path_begin;
    e.path_size = sibling.path_size;
    // The previous sibling's last child seeds the new element's stack entry, so the first child
    // can share a path too: in a list of items that each hold a text, the second item's text
    // reuses the first one's path.
    first_cousin = outer.last_child_last_child;
  } else {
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
  }
  outer.last_child = index;
  // The new child has no closed children yet; Close fills this in.
  outer.last_child_last_child = Element::kNone;
  e.name_end = static_cast<std::uint32_t>(tag.name.data() - bytes_.data() + tag.name.size());
  e.first_attribute = static_cast<std::uint32_t>(attributes_.size());
  for (const ScannedAttribute& a : tag.attributes) {
    if (a.name.starts_with('a')) {
      if (a.name == "alignment") {
        e.alignment = AlignmentNamed(a.value);
        e.at_right = a.value.find('r') != std::string_view::npos;
        e.at_bottom = a.value.find('b') != std::string_view::npos;
      }
      e.real_pixels = e.real_pixels || (a.name == "as_is" && a.value == "1");
      e.engine_scaled = e.engine_scaled || (a.name == "auto_kx" && a.value == "1");
    }
    const char before = a.value_offset == 0 ? '\0' : bytes_[a.value_offset - 1];
    // Checked before names that are not kept are skipped, so an unquoted value counts whatever its
    // attribute. Just the first offset is remembered.
    if (!first_unquoted_ && before != '"' && before != '\'') first_unquoted_ = a.value_offset;
    const std::optional<KeptName> name = KeptName::Of(a.name);
    if (!name) continue;
    const std::optional<Attribute> which = name->Holds();
    if (which) ++value_count_;
    // The index is relative to the element's first attribute and is taken before the push, so it
    // is the one this attribute is about to get.
    if (which && IsGeometry(*which))
      e.geometry[static_cast<int>(*which)] = static_cast<std::uint8_t>(attributes_.size() - e.first_attribute);
    attributes_.push_back(
        {static_cast<std::uint32_t>(a.value_offset), static_cast<std::uint32_t>(a.value.size()), *name, which});
  }
  e.attribute_count = static_cast<std::uint8_t>(attributes_.size() - e.first_attribute);
  e.attributes_end = e.name_end;
  // The end comes from the last attribute scanned, kept or not, and includes its closing quote: in
  // <a x="5"> the name ends at 2 and the attributes at 8.
  if (!tag.attributes.empty()) {
    const ScannedAttribute& last = tag.attributes.back();
    std::size_t end = last.value_offset + last.value.size();
    if (end < bytes_.size() && (bytes_[end] == '"' || bytes_[end] == '\'')) ++end;
    e.attributes_end = static_cast<std::uint32_t>(end);
  }
  elements_.push_back(e);
  open_.push_back({index, first_cousin});
}

void ElementTree::Close() {
  // An element without children still holds the cousin it was seeded with, and passes it on to the
  // next sibling.
  const std::uint32_t last_child = open_.back().last_child;
  open_.pop_back();
  open_.back().last_child_last_child = last_child;
}

// Searches kept attributes alone, so a name such as font gives null even when the tag has it. The
// pointer goes stale at the next Build.
const TreeAttribute* ElementTree::Find(const Element& e, std::string_view name) const {
  for (std::uint32_t i = 0; i < e.attribute_count; ++i)
    if (std::string_view(attributes_[e.first_attribute + i].name) == name) return &attributes_[e.first_attribute + i];
  return nullptr;
}

std::optional<core::Number> ElementTree::NumberOf(const Element& e, Attribute a) const {
  const TreeAttribute* attribute = Find(e, a);
  if (!attribute) return std::nullopt;
  return PlainNumberIn(ValueOf(*attribute));
}

Span ElementTree::SpanOf(const Element& e, bool across) const {
  const std::optional<core::Number> position = NumberOf(e, across ? Attribute::X : Attribute::Y);
  const std::optional<core::Number> size = NumberOf(e, across ? Attribute::Width : Attribute::Height);
  // An absent position or size counts as 0. The qualifier is needed because this method hides the
  // free function of the same name.
  return layout::SpanOf(e.alignment, position.value_or(0), size.value_or(0));
}

std::vector<std::uint32_t> ElementTree::Occurrences() const {
  std::vector<std::uint32_t> occurrences(elements_.size());
  std::unordered_map<std::string_view, std::uint32_t> seen;
  // Counts by the path's text, so equal paths stored in separate places count together: siblings
  // b, c, b get 0, 0, 1.
  for (std::size_t i = 0; i < elements_.size(); ++i) occurrences[i] = seen[PathOf(elements_[i])]++;
  return occurrences;
}

}  // namespace layout
