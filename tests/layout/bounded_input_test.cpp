// What the engine takes beyond the common shape of a layout file: values
// without quotes, and files far deeper or larger than any game's, which are
// refused before they cost time or memory.
#include <gtest/gtest.h>

#include <string>

#include "layout/adapter.h"
#include "layout/scanner.h"

namespace layout {
namespace {

Settings To1280x1024() {
  Settings settings;
  settings.to = {1280, 1024};
  settings.kind = Kind::XY;
  return settings;
}

// 1024 × 768 to 1280 × 1024, kind xy: x 100 -> 182, y 100 -> 171, width 100 -> 80.
TEST(BoundedInput, ValuesWithoutQuotesAreAdaptedInTheirOwnBytes) {
  Adapter adapter(To1280x1024());
  const std::string file = "<w>\r\n<a x=100 y='100' width=100/>\r\n<b x=100>t</b></w>";
  const FileResult& result = adapter.Adapt("bare.xml", file);
  ASSERT_TRUE(result.Accepted()) << result.error->message;
  EXPECT_EQ(result.Changes(), 4u);
  // Both start in the left quarter: x / 1.25 and y / 1.333.
  EXPECT_EQ(result.Output(), "<w>\r\n<a x=80 y='75' width=80/>\r\n<b x=80>t</b></w>");
}

// Each element's path was stored whole: 200,000 levels made its paths
// quadratic in the file (15.7 GB for 8 MB). The depth is refused first.
TEST(BoundedInput, ADeepFileIsRefusedBeforeItsPathsGrow) {
  constexpr std::size_t kDepth = 200000;
  const std::string open = "<element_with_a_long_name x=\"10\" width=\"10\">\n";
  const std::string close = "</element_with_a_long_name>\n";
  std::string file;
  file.reserve(kDepth * (open.size() + close.size()));
  for (std::size_t i = 0; i < kDepth; ++i) file += open;
  for (std::size_t i = 0; i < kDepth; ++i) file += close;
  ASSERT_GT(file.size(), std::size_t{8} << 20);

  Adapter adapter(To1280x1024());
  const FileResult& result = adapter.Adapt("deep.xml", file);
  ASSERT_FALSE(result.Accepted());
  EXPECT_EQ(result.error->line, kDeepestNesting + 1);
  EXPECT_NE(result.error->message.find("nested deeper than 256"), std::string::npos) << result.error->message;
  // The paths of 256 levels at most: 256 × 257 / 2 × 26 bytes, under a MiB.
  EXPECT_LT(result.texts.size(), std::size_t{1} << 20);
  // The next file is done as usual.
  EXPECT_TRUE(adapter.Adapt("next.xml", "<w><a x=\"1\"/></w>").Accepted());
}

TEST(BoundedInput, ALargeFileIsRefusedWhole) {
  Adapter adapter(To1280x1024());
  std::string file = "<w>" + std::string(kLargestFile, ' ') + "</w>";
  const FileResult& result = adapter.Adapt("large.xml", file);
  ASSERT_FALSE(result.Accepted());
  EXPECT_NE(result.error->message.find("larger than 64 MiB"), std::string::npos) << result.error->message;
}

}  // namespace
}  // namespace layout
