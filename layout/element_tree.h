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

// One attribute of an element that the engine reads, viewing the scanned
// bytes: the geometry, what follows the width, and the two that say how an
// element is drawn (stretch, id). Others are not kept; `alignment` is read
// once, into the element.
struct TreeAttribute {
  std::string_view name;
  std::string_view value;  // untouched, blanks and all
  std::uint32_t offset;    // of the value's first byte
  std::optional<Attribute> which;  // a geometry attribute or one that follows the width
};

// One element, in document order (a parent comes before its children).
struct Element {
  static constexpr std::uint32_t kNone = UINT32_MAX;
  std::string_view tag;
  std::uint32_t parent = kNone;
  std::uint32_t path_begin = 0, path_size = 0;  // in the tree's paths
  std::uint32_t first_attribute = 0, attribute_count = 0;  // the kept ones
  std::uint32_t name_end = 0;        // just after the tag's name
  // Just after the tag's last attribute (its closing quote included), or
  // after its name when it has none.
  std::uint32_t attributes_end = 0;
  std::uint32_t texture_children = 0;  // <texture> children
  std::uint32_t other_children = 0;    // any other child elements
  // The element's geometry attributes, by Attribute; kNone when absent.
  std::uint32_t geometry[4] = {kNone, kNone, kNone, kNone};
  Alignment alignment = Alignment::None;  // its `alignment`, read once
  // What only some engines read (see EngineReads): alignment holds 'r' or
  // 'b'; as_is="1"; auto_kx="1".
  bool at_right = false, at_bottom = false;
  bool real_pixels = false, engine_scaled = false;

  bool Has(Attribute a) const { return geometry[static_cast<int>(a)] != kNone; }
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
  std::string_view PathOf(const Element& e) const { return std::string_view(paths_).substr(e.path_begin, e.path_size); }
  const TreeAttribute* Find(const Element& e, Attribute a) const {
    const std::uint32_t at = e.geometry[static_cast<int>(a)];
    return at == Element::kNone ? nullptr : &attributes_[at];
  }
  const TreeAttribute* Find(const Element& e, std::string_view name) const;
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

  Scanner scanner_;
  std::vector<Element> elements_;
  std::vector<TreeAttribute> attributes_;
  std::string paths_;
  std::vector<std::uint32_t> open_;
  std::string_view bytes_;
  std::size_t value_count_ = 0;
  std::optional<std::size_t> first_unquoted_;
};

}  // namespace layout
