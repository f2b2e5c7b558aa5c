/*
 * Checks how a layout file's text becomes a tree: which attribute names are kept, how values are
 * looked up, and which path each element gets. The lookup and path tests call Build first, whose
 * result is false when it takes the text, then read elements by their index in file order. The
 * name test needs no tree.
 */
#include "layout/element_tree.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>
#include <vector>

namespace layout {
namespace {

TEST(ElementTree, KeepsTheNamesItReadsAndNoOthers) {
  struct Row {
    std::string_view name;
    bool kept;
    std::optional<Attribute> holds;
  };
  std::vector<Row> rows;
  // The loop stops at Stretch, so a member placed after it in the enum would go untested. Stretch
  // is kept by name yet maps to no Attribute, the same as id.
  for (int i = 0; i <= static_cast<int>(Attribute::Stretch); ++i) {
    const auto a = static_cast<Attribute>(i);
    rows.push_back({NameOf(a), true, a == Attribute::Stretch ? std::nullopt : std::optional(a)});
  }
  for (const std::string_view other : {"id", "heading", "align", "alignment", "X", "xx", "widths", "la_x", ""})
    rows.push_back({other, other == "id", std::nullopt});
  for (const Row& row : rows) {
    const std::optional<KeptName> kept = KeptName::Of(row.name);
    ASSERT_EQ(kept.has_value(), row.kept) << row.name;
    if (!kept) continue;
    EXPECT_EQ(std::string_view(*kept), row.name);
    EXPECT_EQ(kept->Holds(), row.holds) << row.name;
  }
}

TEST(ElementTree, FindsEachAttributeOfItsElementInAnyOrder) {
  ElementTree tree;
  ASSERT_FALSE(tree.Build(R"(<w><a light_anim="x" y="1" stretch="1" x="2"/><b width="3" id="t" height='4'/></w>)"));
  ASSERT_EQ(tree.Elements().size(), 3u);
  const Element& a = tree.Elements()[1];
  const Element& b = tree.Elements()[2];
  ASSERT_TRUE(tree.Find(a, Attribute::X) && tree.Find(a, Attribute::Y));
  EXPECT_EQ(tree.ValueOf(*tree.Find(a, Attribute::X)), "2");
  EXPECT_EQ(tree.ValueOf(*tree.Find(a, Attribute::Y)), "1");
  EXPECT_EQ(tree.Find(a, Attribute::Width), nullptr);
  ASSERT_TRUE(tree.Find(a, "stretch"));
  EXPECT_EQ(tree.ValueOf(*tree.Find(a, "stretch")), "1");
  EXPECT_EQ(tree.Find(a, "light_anim"), nullptr);
  ASSERT_TRUE(tree.Find(b, Attribute::Width) && tree.Find(b, Attribute::Height));
  EXPECT_EQ(tree.ValueOf(*tree.Find(b, Attribute::Width)), "3");
  EXPECT_EQ(tree.ValueOf(*tree.Find(b, Attribute::Height)), "4");
  EXPECT_EQ(tree.Find(b, Attribute::X), nullptr);
  ASSERT_TRUE(tree.Find(b, "id"));
  EXPECT_EQ(tree.ValueOf(*tree.Find(b, "id")), "t");
  // x, y, width and height count as values; stretch and id can be found but are not counted.
  EXPECT_EQ(tree.ValueCount(), 4u);
}

TEST(ElementTree, GivesEachElementItsPathWhereSiblingsShareOne) {
  ElementTree tree;
  ASSERT_FALSE(tree.Build("<w><a><b/><b><c/></b></a><a><b><c/><e/></b></a><d/><b/><a/></w><w/>"));
  const std::vector<std::string_view> expected = {"w",     "w/a", "w/a/b", "w/a/b", "w/a/b/c", "w/a", "w/a/b",
                                                  "w/a/b/c", "w/a/b/e", "w/d", "w/b", "w/a", "w"};
  ASSERT_EQ(tree.Elements().size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(tree.PathOf(tree.Elements()[i]), expected[i]) << i;
  // The count runs per path over the whole file, not per parent: the b in the second a gets 2,
  // after the two in the first, and the second root w gets 1.
  EXPECT_EQ(tree.Occurrences(), (std::vector<std::uint32_t>{0, 0, 0, 1, 0, 1, 2, 1, 0, 0, 0, 2, 1}));
}

}  // namespace
}  // namespace layout
