// The pictures' textures with the platform's DDS decoder.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>

#include "dds_files.h"
#include "presenter/pictures.h"
#include "scratch_folder.h"

namespace presenter {
namespace {

namespace fs = std::filesystem;

layout::Settings Widescreen() {
  layout::Settings settings;
  settings.to = {1280, 768};
  return settings;
}

TEST(PicturesTextures, OutsideAGameTreeTheyAreOnlyNamed) {
  ScratchFolder scratch;
  Preview preview;
  preview.SetSettings(Widescreen());
  ASSERT_EQ(preview.Load(scratch.ui() / "main.xml"), "");
  Pictures pictures(preview, scene::DecodeDds);
  pictures.Show(std::nullopt);
  // w/main/panel names ui_frame in its <texture>.
  ASSERT_EQ(pictures.scene().PathOf(pictures.scene().Elements()[1]), "w/main/panel");
  EXPECT_EQ(pictures.TextureOf(1), nullptr);
  EXPECT_TRUE(pictures.TextureNote().starts_with("Без текстур")) << pictures.TextureNote();
}

// A layout inside an unpacked game: one texture found through its
// description, one whose file is missing.
TEST(PicturesTextures, InAGameTheyAreDrawnAndTheMissingNamed) {
  const fs::path root = fs::temp_directory_path() /
                        ("pictures-game-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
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
  // Shown again, the images are the same library's, where they were: what a
  // front end made of them stays good.
  const std::size_t library = pictures.Library();
  const scene::Image* image = button->image;
  pictures.Show(std::nullopt);
  EXPECT_EQ(pictures.Library(), library);
  ASSERT_NE(pictures.TextureOf(1), nullptr);
  EXPECT_EQ(pictures.TextureOf(1)->image, image);
  fs::remove_all(root);
}

}  // namespace
}  // namespace presenter
