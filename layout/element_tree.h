#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "layout/placement.h"
#include "layout/scanner.h"
#include "layout/settings.h"

namespace layout {

// The name of an attribute the tree keeps: one of a dozen, held as its
// number in a table rather than as a view, which would double its record.
class KeptName {
 public:
  static std::optional<KeptName> Of(std::string_view name);
  operator std::string_view() const;  // NOLINT(google-explicit-constructor): read as the name it is
  // The attribute whose number it holds; none for stretch and id.
  std::optional<Attribute> Holds() const;
  bool operator==(const KeptName&) const = default;

 private:
  explicit KeptName(std::uint8_t index) : index_(index) {}
  std::uint8_t index_;
};

// One attribute of an element that the engine reads, viewing the scanned
// bytes: the geometry, what follows the width, and the two that say how an
// element is drawn (stretch, id). Others are not kept; `alignment` is read
// once, into the element. A large file has a few thousand: kept small.
struct TreeAttribute {
  std::uint32_t offset;  // of the value's first byte
  std::uint32_t size;    // of the value, untouched, blanks and all (ElementTree::ValueOf)
  KeptName name;
  std::optional<Attribute> which;  // a geometry attribute or one that follows the width
};

// One element, in document order (a parent comes before its children).
// Kept small as well: a large file has a thousand and more.
struct Element {
  static constexpr std::uint32_t kNone = UINT32_MAX;
  static constexpr std::uint8_t kAbsent = UINT8_MAX;
  std::string_view tag;
  std::uint32_t parent = kNone;
  // In the tree's paths; siblings with the same tag share their path.
  std::uint32_t path_begin = 0, path_size = 0;
  std::uint32_t first_attribute = 0;  // the kept ones
  std::uint32_t name_end = 0;         // just after the tag's name
  // Just after the tag's last attribute (its closing quote included), or
  // after its name when it has none.
  std::uint32_t attributes_end = 0;
  std::uint32_t texture_children = 0;  // <texture> children
  std::uint32_t other_children = 0;    // any other child elements
  // Where each geometry attribute is among the element's kept ones, by
  // Attribute; kAbsent when absent. No element keeps more than a dozen:
  // each kept name once.
  std::uint8_t geometry[4] = {kAbsent, kAbsent, kAbsent, kAbsent};
  std::uint8_t attribute_count = 0;
  Alignment alignment = Alignment::None;  // its `alignment`, read once
  // What only some engines read (see EngineReads): alignment holds 'r' or
  // 'b'; as_is="1"; auto_kx="1".
  bool at_right : 1 = false, at_bottom : 1 = false;
  bool real_pixels : 1 = false, engine_scaled : 1 = false;

  bool Has(Attribute a) const { return geometry[static_cast<int>(a)] != kAbsent; }
  bool Positioned() const { return Has(Attribute::X) || Has(Attribute::Y) || Has(Attribute::Width) || Has(Attribute::Height); }
};

// The elements of a layout file and their attributes, as views into its
// bytes: valid while the bytes live and until the next Build.
class ElementTree : private TagHandler {
 public:
  // Scans the bytes; an error leaves the tree with the elements before it.
  std::optional<ScanError> Build(std::string_view bytes);
  // How many kept attributes are geometry or follow the width: the values.
  std::size_t ValueCount() const { return value_count_; }

  const std::vector<Element>& Elements() const { return elements_; }
  const std::vector<TreeAttribute>& Attributes() const { return attributes_; }
  std::string_view PathOf(const Element& e) const { return PathAt(e.path_begin, e.path_size); }
  // A path by its place in the tree's paths, as a value records it.
  std::string_view PathAt(std::uint32_t begin, std::uint32_t size) const {
    return std::string_view(paths_).substr(begin, size);
  }
  const TreeAttribute* Find(const Element& e, Attribute a) const {
    const std::uint8_t at = e.geometry[static_cast<int>(a)];
    return at == Element::kAbsent ? nullptr : &attributes_[e.first_attribute + at];
  }
  const TreeAttribute* Find(const Element& e, std::string_view name) const;
  std::string_view ValueOf(const TreeAttribute& a) const { return bytes_.substr(a.offset, a.size); }
  // The element's attribute as a plain number; none when absent or not one.
  std::optional<core::Number> NumberOf(const Element& e, Attribute a) const;
  // The stretch the element covers across (x and width) or down (y and
  // height), an absent value read as 0 as the game reads it.
  Span SpanOf(const Element& e, bool across) const;
  // Each element's number among the elements with the same path before it.
  std::vector<std::uint32_t> Occurrences() const;
  // The offset of the first attribute value without quotes (x=1), if any.
  std::optional<std::size_t> FirstUnquoted() const { return first_unquoted_; }

 private:
  void Open(const StartTag& tag) override;
  void Close() override;

  // An element open while the scan is inside it, and its last child so far:
  // a child with that child's tag has its path. An element with the path of
  // its sibling before it starts from that sibling's last child, which has
  // the same path as its own children then: the textures of a list's items
  // share one path too.
  struct OpenElement {
    std::uint32_t element;
    std::uint32_t last_child = Element::kNone;
    std::uint32_t last_child_last_child = Element::kNone;  // of the last child, once closed
  };

  Scanner scanner_;
  std::vector<Element> elements_;
  std::vector<TreeAttribute> attributes_;
  std::string paths_;
  std::vector<OpenElement> open_;
  std::string_view bytes_;
  std::size_t value_count_ = 0;
  std::optional<std::size_t> first_unquoted_;
};

}  // namespace layout
