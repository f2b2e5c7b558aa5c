// The fixture files adapted from 1024 × 768 to 1280 × 1024 match, byte for
// byte, the expected files beside them; only the digits of numbers differ
// from the input. Some values worked out by hand (cx = 511, cy = 383,
// kx = 1.250, ky = 1.333):
//   main_menu btn_new_game x 694: 511 − (511 − 694) / 1.25 = 657.4 -> 657
//   inventory dragdrop_bag width 301.5: 241.2 (one decimal kept)
//   inventory cell_size height 0.004: 0.0030008 -> 0.003
//   inventory scroll y "5 ": 3.75 -> "4 " (the blank stays)
//   pda_1251 hidden_notice y −390: 383 − 773 / 1.333 = −196.9 -> −197
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "layout/adapter.h"
#include "layout/file_io.h"
#include "layout/self_check.h"

namespace layout {
namespace {

const std::filesystem::path kFixtures = LAYOUT_FIXTURES;

Settings WideTall() {
  Settings settings;
  settings.to = {1280, 1024};
  settings.kind = Kind::XY;
  return settings;
}

bool OnlyNumberBytesDiffer(const std::string& a, const std::string& b) {
  // Two texts that differ in numbers only are equal once each run of number
  // bytes is folded to one mark.
  const auto fold = [](const std::string& text) {
    std::string folded;
    bool in_number = false;
    for (const char c : text) {
      const bool number = (c >= '0' && c <= '9') || c == '-' || c == '.';
      if (number && in_number) continue;
      folded += number ? '#' : c;
      in_number = number;
    }
    return folded;
  };
  return fold(a) == fold(b);
}

TEST(Fixtures, AdaptToTheExpectedBytes) {
  const char* names[] = {"main_menu.xml", "inventory.xml", "pda_1251.xml", "icons_descr.xml"};
  Adapter adapter(WideTall());
  for (const char* name : names) {
    const std::string input = ReadWholeFile(kFixtures / "ui" / name);
    const std::string expected = ReadWholeFile(kFixtures / "expected_1280x1024" / name);
    const FileResult& result = adapter.Adapt(std::string("ui/") + name, input);
    ASSERT_TRUE(result.Accepted()) << name << ": " << result.error->message;
    EXPECT_EQ(result.Output(), expected) << name;
    EXPECT_TRUE(OnlyNumberBytesDiffer(input, std::string(result.Output()))) << name;
    EXPECT_TRUE(SameOutsideChangedNumbers(input, result.Output(), result.Values())) << name;
  }
}

TEST(Fixtures, HardCasesAreSeenAsSuch) {
  Adapter adapter(WideTall());
  const std::string inventory_bytes = ReadWholeFile(kFixtures / "ui/inventory.xml");  // outlives the result
  const FileResult& inventory = adapter.Adapt("ui/inventory.xml", inventory_bytes);
  ASSERT_TRUE(inventory.Accepted());
  // Nothing from the comments, the #include lines, CDATA or the commented
  // second root: 4 + 4 + 4 + 4 + 4 values in five elements.
  EXPECT_EQ(inventory.Values().size(), 20u);
  EXPECT_EQ(inventory.Warnings(), 5u);  // "23it", "", "1e3", "+5", ".5"
  EXPECT_EQ(inventory.Output().substr(0, 3), "\xEF\xBB\xBF");

  const FileResult& pda = adapter.Adapt("ui/pda_1251.xml", ReadWholeFile(kFixtures / "ui/pda_1251.xml"));
  ASSERT_TRUE(pda.Accepted());
  EXPECT_EQ(pda.Warnings(), 5u);  // x 980 + 44, y −390, x 1946, x 700 + 324, y 740 + 28
  EXPECT_EQ(pda.Changes(), 19u);  // right_panel's y of 0 is not converted
}

struct BadFile {
  const char* name;
  std::size_t line;
};

TEST(Fixtures, BadFilesAreRefusedAtTheirLine) {
  const BadFile rows[] = {{"unbalanced.xml", 3}, {"duplicated.xml", 3}, {"binary.xml", 3}, {"unclosed.xml", 3}};
  Adapter adapter(WideTall());
  for (const BadFile& row : rows) {
    const FileResult& result = adapter.Adapt(row.name, ReadWholeFile(kFixtures / "bad" / row.name));
    ASSERT_FALSE(result.Accepted()) << row.name;
    EXPECT_EQ(result.error->line, row.line) << row.name << ": " << result.error->message;
  }
}

}  // namespace
}  // namespace layout
