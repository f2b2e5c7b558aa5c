#include "presenter/pictures.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>

#include "dds_files.h"
#include "scratch_folder.h"

namespace filewin {
namespace {

namespace fs = std::filesystem;
using scene::Version;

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
    ADD_FAILURE() << "no row for " << element;
    return 0;
  }
  std::string_view HighlightedPath() const {
    if (!pictures_.Highlighted()) return "(none)";
    return pictures_.scene().PathOf(pictures_.scene().Elements()[*pictures_.Highlighted()]);
  }

  ScratchFolder scratch_;
  Preview preview_;
  Pictures pictures_{preview_, scene::DecodeDds};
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
  pictures_.Show(preview_.RefAt(RowOf("w/main/button", layout::Attribute::X)));
  // The panel spans 694 to 1015 and 100 to 300 in «Было»; its caption is at 714, 110, 100 × 20.
  const std::optional<std::size_t> row = pictures_.RowAt(Version::Before, 854, 200);
  ASSERT_TRUE(row.has_value());
  EXPECT_EQ(preview_.Row(*row).element, "w/main/panel");
  EXPECT_EQ(preview_.Row(*row).attribute, layout::Attribute::X);
  const std::optional<std::size_t> caption = pictures_.RowAt(Version::Before, 720, 115);
  ASSERT_TRUE(caption.has_value());
  EXPECT_EQ(preview_.Row(*caption).element, "w/main/panel/caption");
  // Only the full-screen wrapper is there, and none of its values has a row.
  EXPECT_EQ(pictures_.RowAt(Version::Before, 10, 600), std::nullopt);
}

TEST_F(PicturesTest, OutsideAGameTreeTexturesAreOnlyNamed) {
  pictures_.Show(preview_.RefAt(RowOf("w/main/panel", layout::Attribute::Width)));
  EXPECT_EQ(pictures_.TextureOf(*pictures_.Highlighted()), nullptr);
  EXPECT_TRUE(pictures_.TextureNote().starts_with("Без текстур")) << pictures_.TextureNote();
}

// A layout inside an unpacked game: one texture found through its
// description, one whose file is missing.
TEST(PicturesInAGame, DrawTheTexturesThereAreAndNameTheMissing) {
  const fs::path root = fs::temp_directory_path() / ("pictures-game-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
  const auto write = [&root](const std::string& relative, const std::string& bytes) {
    fs::create_directories((root / relative).parent_path());
    std::ofstream(root / relative, std::ios::binary) << bytes;
  };
  write("gamedata/configs/ui/menu.xml",
        "<w><main x=\"0\" y=\"0\" width=\"1024\" height=\"768\">"
        "<btn x=\"10\" y=\"10\" width=\"64\" height=\"32\"><texture>ui_btn</texture></btn>"
        "<bad x=\"100\" y=\"10\" width=\"64\" height=\"32\"><texture>ui\\ui_missing</texture></bad></main></w>");
  write("gamedata/configs/ui/textures_descr/ui.xml",
        "<w><file name=\"ui\\ui_common\"><texture id=\"ui_btn\" x=\"0\" y=\"0\" width=\"4\" height=\"2\"/></file></w>");
  write("gamedata/textures/ui/ui_common.dds", dds_files::Bgra(4, 2, {0xFFFF0000, 0xFFFF0000, 0xFFFF0000, 0xFFFF0000,
                                                                      0xFF0000FF, 0xFF0000FF, 0xFF0000FF, 0xFF0000FF}));
  Preview preview;
  preview.SetSettings(Widescreen());
  ASSERT_EQ(preview.Load(root / "gamedata/configs/ui"), "");
  Pictures pictures(preview, scene::DecodeDds);
  pictures.Show(std::nullopt);
  ASSERT_EQ(pictures.scene().Elements().size(), 3u);  // main, btn, bad
  const scene::TexturePiece* button = pictures.TextureOf(1);
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->image->width, 4);
  EXPECT_EQ(button->source.height, 2);
  EXPECT_EQ(pictures.TextureOf(2), nullptr);
  EXPECT_EQ(pictures.TextureNote(), "Текстуры не показаны: ui\\ui_missing — нет файла");
  fs::remove_all(root);
}

}  // namespace
}  // namespace filewin
