/*
 * Checks which file and element the pictures show, which table row a click leads to and when a
 * picture must be redrawn. Each test loads the scratch layouts into a preview, hands a row's
 * reference to Show, and then reads the state that call left behind.
 */
#include "presenter/pictures.h"

#include <gtest/gtest.h>

#include <utility>

#include "scratch_folder.h"

namespace presenter {
namespace {

using scene::Version;

// Only the target size is set; the other settings keep their defaults.
layout::Settings Widescreen() {
  layout::Settings settings;
  settings.to = {1280, 768};
  return settings;
}

class PicturesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    preview_.SetSettings(Widescreen());
    ASSERT_EQ(preview_.Load(scratch_.ui()), "");
  }
  // The visible row of an element's attribute.
  std::size_t RowOf(std::string_view element, layout::Attribute attribute) const {
    for (std::size_t r = 0; r < preview_.RowCount(); ++r)
      if (preview_.Row(r).element == element && preview_.Row(r).attribute == attribute) return r;
    // ASSERT macros need a void function, so a missing row is recorded here and the test goes on
    // with row 0.
    ADD_FAILURE() << "no row for " << element;
    return 0;
  }
  std::string_view HighlightedPath() const {
    if (!pictures_.Highlighted()) return "(none)";
    return pictures_.scene().PathOf(pictures_.scene().Elements()[*pictures_.Highlighted()]);
  }

  // Members are built in this order and destroyed in reverse: pictures_ is made from preview_, so
  // it must come after it.
  ScratchFolder scratch_;
  Preview preview_;
  Pictures pictures_{preview_, nullptr};  // no textures here
};

TEST_F(PicturesTest, ShowTheFirstFileUntilARowIsPicked) {
  pictures_.Show(std::nullopt);
  EXPECT_EQ(pictures_.File(), std::optional<std::uint32_t>(0));
  EXPECT_EQ(pictures_.Highlighted(), std::nullopt);
}

TEST_F(PicturesTest, PickedRowHighlightsItsElementInItsFile) {
  const std::size_t row = RowOf("w/main/panel", layout::Attribute::Width);
  pictures_.Show(preview_.RefAt(row));
  EXPECT_EQ(preview_.files()[*pictures_.File()].name, "main.xml");
  EXPECT_EQ(HighlightedPath(), "w/main/panel");
  pictures_.Show(preview_.RefAt(RowOf("w/main/button", layout::Attribute::X)));
  EXPECT_EQ(HighlightedPath(), "w/main/button");
}

TEST_F(PicturesTest, ClickPicksTheTopmostElementsFirstRow) {
  // The button is picked only to put main.xml on show; the clicks land elsewhere.
  pictures_.Show(preview_.RefAt(RowOf("w/main/button", layout::Attribute::X)));
  // The panel spans 694 to 1015 and 100 to 300 in «Было»; its caption is at 714, 110, 100 × 20.
  const std::optional<std::size_t> row = pictures_.RowAt(Version::Before, 854, 200);
  ASSERT_TRUE(row.has_value());
  EXPECT_EQ(preview_.Row(*row).element, "w/main/panel");
  EXPECT_EQ(preview_.Row(*row).attribute, layout::Attribute::X);
  // This point lies in both the panel and its caption (714 to 814, 110 to 130), and the caption
  // wins.
  const std::optional<std::size_t> caption = pictures_.RowAt(Version::Before, 720, 115);
  ASSERT_TRUE(caption.has_value());
  EXPECT_EQ(preview_.Row(*caption).element, "w/main/panel/caption");
  // Only the full-screen wrapper is there, and none of its values has a row.
  EXPECT_EQ(pictures_.RowAt(Version::Before, 10, 600), std::nullopt);
}

TEST_F(PicturesTest, OnlyAPictureThatLooksOtherwiseIsToBeDrawnAgain) {
  const auto changed = [&] {
    return std::pair{pictures_.Changed(Version::Before), pictures_.Changed(Version::After)};
  };
  // Kept as a reference, since a new role can add rows and shift row numbers.
  const RowRef panel = preview_.RefAt(RowOf("w/main/panel", layout::Attribute::X));
  pictures_.Show(panel);
  EXPECT_EQ(changed(), std::pair(true, true));
  pictures_.Show(panel);
  EXPECT_EQ(changed(), std::pair(false, false));
  // From the left instead of the right: the panel moves in «Станет» only.
  preview_.SetRole(RowOf("w/main/panel", layout::Attribute::X), layout::Role::Left);
  // The new x is 694 / 1.25 = 555 instead of 760, while the old picture keeps 694.
  pictures_.Show(panel);
  EXPECT_EQ(changed(), std::pair(false, true));
  // Another element highlighted.
  pictures_.Show(preview_.RefAt(RowOf("w/main/button", layout::Attribute::X)));
  // No number changed, but the highlight is part of both pictures.
  EXPECT_EQ(changed(), std::pair(true, true));
}

}  // namespace
}  // namespace presenter
