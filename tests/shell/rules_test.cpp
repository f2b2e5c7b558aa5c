// The small rules around the windows: placement, density, the error box.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "shell/density.h"
#include "shell/error_box.h"
#include "shell/placement.h"

namespace {

struct PlacementCase {
  const char* name;
  shell::Rect area;
  shell::Size outer;
  shell::Point expected;
};

const PlacementCase kPlacements[] = {
    // 1280/2 - 354/2 = 640 - 177; 1024/2 - 371/2 = 512 - 185 (half rounded toward zero).
    {"one_screen", {0, 0, 1280, 1024}, {354, 371}, {463, 327}},
    // Two screens side by side: the centre of both together.
    {"two_screens", {0, 0, 3200, 1200}, {354, 371}, {1423, 415}},
    // A desktop that starts left of the primary screen.
    {"negative_origin", {-1920, 0, 3840, 1080}, {354, 371}, {-177, 355}},
    // Odd sizes: 1365/2 = 682 and 355/2 = 177 each toward zero.
    {"odd_halves", {0, 0, 1365, 767}, {355, 371}, {505, 198}},
    // A window larger than the desktop keeps its top-left corner on it.
    {"larger_than_desktop", {10, 20, 300, 200}, {354, 371}, {10, 20}},
};


// Names the row in test listings instead of dumping its bytes.
void PrintTo(const PlacementCase& row, std::ostream* out) { *out << row.name; }
class PlacementTest : public testing::TestWithParam<PlacementCase> {};

TEST_P(PlacementTest, CentredAndClampedToTheTopLeft) {
  const PlacementCase& c = GetParam();
  EXPECT_EQ(shell::CentredPlacement(c.area, c.outer), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Areas, PlacementTest, testing::ValuesIn(kPlacements),
                         [](const testing::TestParamInfo<PlacementCase>& row) { return std::string(row.param.name); });

TEST(Density, ScalesByTheRatioOfTextHeightsRoundingHalvesAway) {
  struct Row {
    int design;
    int text_height;
    int expected;
  };
  const Row rows[] = {
      {348, 13, 348},  // design density: unchanged
      {348, 16, 428},  // 348 * 16 / 13 = 428.3
      {21, 26, 42},    // 200 %: exactly doubled
      {13, 20, 20},
      {1, 19, 1},      // 1.46 rounds down
      {1, 20, 2},      // 1.54 rounds up
      {3, 15, 3},      // 3.46
      {-3, 15, -3},    // negative places round symmetrically
      {-13, 20, -20},
  };
  for (const Row& row : rows)
    EXPECT_EQ(shell::ScaleToTextHeight(row.design, row.text_height), row.expected)
        << row.design << " at " << row.text_height;
  EXPECT_EQ(shell::ScaleToTextHeight(shell::Rect{98, 28, 51, 21}, 26), (shell::Rect{196, 56, 102, 42}));
  EXPECT_EQ(shell::ScaleToTextHeight(shell::Size{546, 677}, 13), (shell::Size{546, 677}));
}

TEST(Density, FontPixelHeightFollowsTheDotsPerInch) {
  EXPECT_EQ(shell::FontPixelHeight(8, 96), 11);   // 10.67
  EXPECT_EQ(shell::FontPixelHeight(8, 120), 13);  // 13.33
  EXPECT_EQ(shell::FontPixelHeight(8, 144), 16);
  EXPECT_EQ(shell::FontPixelHeight(8, 192), 21);  // 21.33
}

TEST(ErrorBoxText, FullStopAfterALastCharacterThatSortsAfterIt) {
  struct Row {
    std::u16string_view message;
    std::u16string_view shown;
  };
  const Row rows[] = {
      {u"Floating point overflow", u"Floating point overflow."},
      {u"Unable to insert a line", u"Unable to insert a line."},
      {u"ends with a stop.", u"ends with a stop."},
      {u"'1,5' is not a valid floating point value", u"'1,5' is not a valid floating point value."},
      {u"ends with a bracket)", u"ends with a bracket)"},   // ")" sorts before "."
      {u"ends with a dash-", u"ends with a dash-"},         // "-" sorts before "."
      {u"ends with a slash/", u"ends with a slash/."},      // "/" sorts after "."
      {u"Переполнение", u"Переполнение."},
      {u"", u""},
  };
  for (const Row& row : rows) EXPECT_EQ(shell::ErrorBoxText(row.message), row.shown);
}

TEST(ApplicationTitle, FileNameWithoutDirectoryAndExtension) {
  EXPECT_EQ(shell::ApplicationTitle(u"C:\\Program Files\\coordcalc\\coordcalc.exe"), u"coordcalc");
  EXPECT_EQ(shell::ApplicationTitle(u"/usr/bin/coordcalc"), u"coordcalc");
  EXPECT_EQ(shell::ApplicationTitle(u"Z:\\tmp\\coord.calc.exe"), u"coord.calc");
  EXPECT_EQ(shell::ApplicationTitle(u"coordcalc"), u"coordcalc");
}

}  // namespace
