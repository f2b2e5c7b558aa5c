/*
 * Tests the comparison that lets an output differ from its input only where the list of values
 * announces it: in a changed number, or in an attribute the engine writes in. Each table row is
 * judged twice, once whole by SameOutsideChangedNumbers and once by a MaskedComparison fed a byte
 * at a time, and both must give the same verdict. ChangedAt and Inserted build the values, whose
 * offsets are counted in the input, not in the output.
 */
#include "layout/self_check.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace layout {
namespace {

Value ChangedAt(std::size_t offset) {
  // Value-initialised, so the fields not set here hold defaults rather than garbage.
  Value v{};
  v.offset = offset;
  v.changed = true;
  return v;
}

TEST(SelfCheck, MasksOnlyTheChangedNumbers) {
  const std::string input = "<a x=\"100\" y=\"-5\" w=\"7\"/>";
  // An offset is that of a number's first byte: 100 starts at 6 and -5 at 14. The 7 of w is in
  // neither list, so a change to it is refused.
  const std::vector<Value> both = {ChangedAt(6), ChangedAt(14)};
  const std::vector<Value> first = {ChangedAt(6)};
  struct Row {
    const char* what;
    const char* output;
    const std::vector<Value>& values;
    bool same;
  };
  const Row rows[] = {
      {"both numbers changed", "<a x=\"82\" y=\"-12.5\" w=\"7\"/>", both, true},
      {"a change nobody announced", "<a x=\"82\" y=\"-5\" w=\"8\"/>", first, false},
      {"a quote lost", "<a x=\"82 y=\"-5\" w=\"7\"/>", first, false},
      {"a byte added after the number", "<a x=\"82 \" y=\"-5\" w=\"7\"/>", first, false},
      {"a number emptied", "<a x=\"\" y=\"-5\" w=\"7\"/>", first, false},
      {"a tail cut", "<a x=\"82\" y=\"-5\" w=\"7\"", first, false},
      {"a tail added", "<a x=\"82\" y=\"-5\" w=\"7\"/>\n", first, false},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(SameOutsideChangedNumbers(input, row.output, row.values), row.same) << row.what;
    // The output is checked as it is put: a byte at a time gives the same.
    MaskedComparison bytewise(input, row.values);
    // A number such as -12.5 then arrives in five pieces, so the comparison must carry its place
    // in the input and in the number from one Put to the next.
    for (const char c : std::string_view(row.output)) bytewise.Put(std::string_view(&c, 1));
    EXPECT_EQ(bytewise.Same(), row.same) << row.what << ", a byte at a time";
  }
  // An offset past the input's 25 bytes is refused even though the two texts are equal.
  EXPECT_FALSE(SameOutsideChangedNumbers(input, input, std::vector<Value>{ChangedAt(999)}));
}

// Here the offset is the place in the input where the attribute is written in, not that of a
// number.
Value Inserted(std::size_t offset, Attribute attribute, Rule rule) {
  Value v = ChangedAt(offset);
  v.attribute = attribute;
  v.rule = rule;
  return v;
}

// The engine's two insertions pass, each of its one form at its place; any
// other inserted byte is refused. The input's name ends at 2, its last
// attribute at 15; its width's number starts at 10.
TEST(SelfCheck, AllowsOnlyTheEnginesInsertions) {
  const std::string input = "<a width=\"1024\"><t/></a>";
  const std::vector<Value> x = {Inserted(2, Attribute::X, Rule::PositionInserted), ChangedAt(10)};
  // x and y share offset 2, and the accepted output has them in the order of this list.
  const std::vector<Value> x_and_y = {Inserted(2, Attribute::X, Rule::PositionInserted),
                                      Inserted(2, Attribute::Y, Rule::PositionInserted), ChangedAt(10)};
  const std::vector<Value> stretch = {ChangedAt(10), Inserted(15, Attribute::Stretch, Rule::StretchAdded)};
  // This list and the next each have one half wrong: width is no attribute that PositionInserted
  // may write in, and Given is no rule that may write in x. Attribute and rule must both fit.
  const std::vector<Value> width = {Inserted(2, Attribute::Width, Rule::PositionInserted), ChangedAt(10)};
  const std::vector<Value> x_by_another_rule = {Inserted(2, Attribute::X, Rule::Given), ChangedAt(10)};
  struct Row {
    const char* what;
    const char* output;
    const std::vector<Value>& values;
    bool same;
  };
  const Row rows[] = {
      {"x written in", "<a x=\"224\" width=\"576\"><t/></a>", x, true},
      {"x and y written in", "<a x=\"224\" y=\"-3.5\" width=\"576\"><t/></a>", x_and_y, true},
      {"stretch added", "<a width=\"576\" stretch=\"1\"><t/></a>", stretch, true},
      {"another attribute inserted too", "<a x=\"224\" id=\"5\" width=\"576\"><t/></a>", x, false},
      {"y inserted where x is named", "<a y=\"224\" width=\"576\"><t/></a>", x, false},
      {"the inserted x without a number", "<a x=\"\" width=\"576\"><t/></a>", x, false},
      {"the inserted x without its quote", "<a x=\"224 width=\"576\"><t/></a>", x, false},
      {"the inserted x not at the name", "<a width=\"576\" x=\"224\"><t/></a>", x, false},
      {"stretch without a value naming it", "<a x=\"224\" width=\"576\" stretch=\"1\"><t/></a>", x, false},
      {"a stretch of another value", "<a width=\"576\" stretch=\"2\"><t/></a>", stretch, false},
      {"a width inserted", "<a width=\"1\" width=\"576\"><t/></a>", width, false},
      {"an x no rule inserts", "<a x=\"224\" width=\"576\"><t/></a>", x_by_another_rule, false},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(SameOutsideChangedNumbers(input, row.output, row.values), row.same) << row.what;
    MaskedComparison bytewise(input, row.values);
    for (const char c : std::string_view(row.output)) bytewise.Put(std::string_view(&c, 1));
    EXPECT_EQ(bytewise.Same(), row.same) << row.what << ", a byte at a time";
  }
}

}  // namespace
}  // namespace layout
