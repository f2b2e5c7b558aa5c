#include "layout/self_check.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace layout {
namespace {

Value ChangedAt(std::size_t offset) {
  Value v{};
  v.offset = offset;
  v.changed = true;
  return v;
}

TEST(SelfCheck, MasksOnlyTheChangedNumbers) {
  const std::string input = "<a x=\"100\" y=\"-5\" w=\"7\"/>";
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
    for (const char c : std::string_view(row.output)) bytewise.Put(std::string_view(&c, 1));
    EXPECT_EQ(bytewise.Same(), row.same) << row.what << ", a byte at a time";
  }
  EXPECT_FALSE(SameOutsideChangedNumbers(input, input, std::vector<Value>{ChangedAt(999)}));
}

}  // namespace
}  // namespace layout
