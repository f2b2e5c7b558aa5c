#include "scene/textures.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>

#include "dds_files.h"

namespace scene {
namespace {

namespace fs = std::filesystem;
using dds_files::Bytes;

struct Pixel {
  int x, y;
  std::uint8_t r, g, b, a;
};

struct DecodeCase {
  const char* name;
  std::string bytes;
  int width, height;
  std::vector<Pixel> pixels;
  // Decoders may round DXT's in-between colours their own way (libsquish and
  // WIC differ by up to 3): a channel may be this far off.
  int rounding = 0;
};

// DXT colour blocks: colour 0 and 1 as RGB 565 (here 0xF800 red and 0x001F
// blue, little-endian), then a byte of 2-bit indices for each row, pixel 0 in
// the low bits. With colour 0 > colour 1 there are four colours: 0, 1,
// (2 × c0 + c1) / 3 and (c0 + 2 × c1) / 3 on the 8-bit channels, so 2/3 of
// 255 is 170 and 1/3 is 85.
const std::string kRedBlue = Bytes({0x00, 0xF8, 0x1F, 0x00, 0x00, 0x55, 0xAA, 0xFF});
const std::string kAllRed = Bytes({0x00, 0xF8, 0x1F, 0x00, 0x00, 0x00, 0x00, 0x00});

std::vector<DecodeCase> DecodeCases() {
  return {
      {"Dxt1FourColours", dds_files::CompressedHeader(4, 4, "DXT1") + kRedBlue, 4, 4,
       {{0, 0, 255, 0, 0, 255}, {3, 1, 0, 0, 255, 255}, {1, 2, 170, 0, 85, 255}, {2, 3, 85, 0, 170, 255}},
       3},
      // Explicit alpha, four bits a pixel: 0xF0 gives pixel 0 of each pair 0 and pixel 1 15 (255).
      {"Dxt3ExplicitAlpha",
       dds_files::CompressedHeader(4, 4, "DXT3") + Bytes({0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0}) + kAllRed,
       4, 4, {{0, 0, 255, 0, 0, 0}, {1, 0, 255, 0, 0, 255}, {2, 3, 255, 0, 0, 0}}},
      // Interpolated alpha: alpha 0 = 200, alpha 1 = 100, then 3-bit indices from pixel 0 on: the first
      // row's four take index 1 (001 001 001 001 = 0x249), the others index 0.
      {"Dxt5InterpolatedAlpha",
       dds_files::CompressedHeader(4, 4, "DXT5") + Bytes({200, 100, 0x49, 0x02, 0, 0, 0, 0}) + kAllRed, 4, 4,
       {{0, 0, 255, 0, 0, 100}, {3, 0, 255, 0, 0, 100}, {0, 1, 255, 0, 0, 200}}},
      // A 6 × 2 DXT1 picture is two blocks wide; the pixels past the sixth column are dropped.
      {"Dxt1NotAMultipleOfFour", dds_files::CompressedHeader(6, 2, "DXT1") + kAllRed + kRedBlue, 6, 2,
       {{0, 0, 255, 0, 0, 255}, {5, 1, 0, 0, 255, 255}}},
      {"Bgra32", dds_files::Bgra(2, 1, {0x80FF0000, 0xFF00FF00}), 2, 1,
       {{0, 0, 255, 0, 0, 128}, {1, 0, 0, 255, 0, 255}}},
      // 24 bits, blue byte first, no alpha channel: opaque.
      {"Bgr24", dds_files::MaskedHeader(1, 1, 24, 0xFF0000, 0xFF00, 0xFF, 0) + Bytes({0x10, 0x20, 0x30}), 1, 1,
       {{0, 0, 0x30, 0x20, 0x10, 255}}},
      // RGB 565: a 5-bit 31 and a 6-bit 63 both widen to 255.
      {"Rgb565", dds_files::MaskedHeader(2, 1, 16, 0xF800, 0x07E0, 0x001F, 0) + Bytes({0x00, 0xF8, 0xE0, 0x07}), 2,
       1, {{0, 0, 255, 0, 0, 255}, {1, 0, 0, 255, 0, 255}}},
  };
}

class DecodeTest : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeTest, GivesThePixels) {
  const DecodeCase& c = GetParam();
  const Decoded decoded = DecodeDds(c.bytes);
  ASSERT_TRUE(decoded.image.has_value());
  ASSERT_EQ(decoded.image->width, c.width);
  ASSERT_EQ(decoded.image->height, c.height);
  ASSERT_EQ(decoded.image->rgba.size(), static_cast<std::size_t>(c.width * c.height * 4));
  for (const Pixel& p : c.pixels) {
    const std::uint8_t* at = &decoded.image->rgba[static_cast<std::size_t>((p.y * c.width + p.x) * 4)];
    const std::vector<int> expected{p.r, p.g, p.b, p.a};
    for (std::size_t channel = 0; channel < 4; ++channel)
      EXPECT_NEAR(at[channel], expected[channel], c.rounding) << "pixel " << p.x << ", " << p.y << " channel " << channel;
  }
}
INSTANTIATE_TEST_SUITE_P(Formats, DecodeTest, ::testing::ValuesIn(DecodeCases()),
                         [](const auto& row) { return std::string(row.param.name); });

struct BadCase {
  const char* name;
  std::string bytes;
  ImageProblem problem;
};

std::vector<BadCase> BadCases() {
  const std::string header = dds_files::CompressedHeader(8, 8, "DXT1");
  return {
      {"NoMagic", "PNG not a texture at all, but long enough to hold a header of one hundred and twenty-eight bytes; "
                  "it is the magic that is missing here.",
       ImageProblem::NotDds},
      {"HeaderCut", header.substr(0, 60), ImageProblem::Damaged},
      // 8 × 8 in DXT1 is four blocks of 8 bytes; one is given.
      {"BlocksCut", header + kAllRed, ImageProblem::Damaged},
      {"NoWidth", dds_files::CompressedHeader(0, 4, "DXT1") + kAllRed, ImageProblem::Damaged},
      {"HugeSide", dds_files::CompressedHeader(1u << 20, 4, "DXT1") + kAllRed, ImageProblem::Damaged},
      {"PixelsCut", dds_files::Bgra(2, 2, {0xFF000000, 0xFF000000, 0xFF000000}), ImageProblem::Damaged},
      {"Dx10Header", dds_files::CompressedHeader(4, 4, "DX10") + kAllRed, ImageProblem::Unsupported},
      {"TwelveBitPixels", dds_files::MaskedHeader(1, 1, 12, 0xF00, 0xF0, 0xF, 0) + Bytes({0, 0}),
       ImageProblem::Unsupported},
  };
}

class BadFileTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadFileTest, GivesNoImageAndSaysWhy) {
  const Decoded decoded = DecodeDds(GetParam().bytes);
  EXPECT_FALSE(decoded.image.has_value());
  EXPECT_EQ(decoded.problem, GetParam().problem);
}
INSTANTIATE_TEST_SUITE_P(Files, BadFileTest, ::testing::ValuesIn(BadCases()),
                         [](const auto& row) { return std::string(row.param.name); });

// gamedata/configs/ui/menu.xml beside gamedata/textures/ui/ui_common.dds (8 × 4:
// its left half red, its right half blue) and a description naming parts of it.
class GameTreeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    static std::atomic<int> serial{0};
    root_ = fs::temp_directory_path() /
            ("scene-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()) + "-" +
             std::to_string(serial++));
    Write("gamedata/configs/ui/menu.xml", "<w/>");
    Write("gamedata/configs/ui/textures_descr/ui_common.xml",
          "<w>\n<file name=\"ui\\ui_common\">\n"
          // dx is no side of the rectangle (it follows the width in layouts).
          "<texture id=\"ui_left\" x=\"0\" y=\"0\" width=\"4\" height=\"4\" dx=\"3\"/>\n"
          "<texture id=\"UI_Right\" x=\"4\" y=\"1\" width=\"4\" height=\"3\"/>\n"
          "<texture id=\"ui_beyond\" x=\"20\" y=\"0\" width=\"4\" height=\"4\"/>\n"
          "</file>\n<file name=\"ui\\ui_missing\"><texture id=\"ui_gone\" x=\"0\" y=\"0\" width=\"4\" height=\"4\"/>"
          "</file>\n</w>\n");
    constexpr std::uint32_t r = 0xFFFF0000, b = 0xFF0000FF;
    Write("gamedata/textures/ui/ui_common.dds",
          dds_files::Bgra(8, 4, {r, r, r, r, b, b, b, b, r, r, r, r, b, b, b, b, r, r, r, r, b, b, b, b, r, r, r, r, b,
                                 b, b, b}));
    Write("gamedata/textures/ui/ui_damaged.dds", "DDS short");
  }
  void TearDown() override { fs::remove_all(root_); }

  void Write(const std::string& relative, const std::string& bytes) {
    const fs::path path = root_ / relative;
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
  }

  fs::path root_;
};

TEST_F(GameTreeTest, IsFoundFromALayoutInsideIt) {
  const std::optional<GameTree> tree = GameTreeAround(root_ / "gamedata/configs/ui/menu.xml");
  ASSERT_TRUE(tree.has_value());
  EXPECT_EQ(tree->textures, root_ / "gamedata/textures");
  EXPECT_EQ(tree->descriptions, root_ / "gamedata/configs/ui/textures_descr");
  EXPECT_TRUE(GameTreeAround(root_ / "gamedata/configs/ui/sub/deeper.xml").has_value());
}

TEST_F(GameTreeTest, IsNotFoundWithoutTextures) {
  fs::remove_all(root_ / "gamedata/textures");
  EXPECT_FALSE(GameTreeAround(root_ / "gamedata/configs/ui/menu.xml").has_value());
  EXPECT_FALSE(GameTreeAround(root_ / "menu.xml").has_value());
}

struct Lookup {
  const char* name;
  std::optional<Rect> element_rect;
  TextureProblem problem;
  Rect source;  // when found
  std::uint32_t colour;  // 0xRRGGBB of the source's first pixel, when found
};

class LookupTest : public GameTreeTest, public ::testing::WithParamInterface<Lookup> {};

TEST_P(LookupTest, ResolvesNamesToPiecesOfImages) {
  TextureLibrary library(*GameTreeAround(root_ / "gamedata/configs/ui/menu.xml"), DecodeDds);
  EXPECT_EQ(library.Descriptions(), 4u);
  const Lookup& wanted = GetParam();
  const TexturePiece piece = library.Find(wanted.name, wanted.element_rect);
  EXPECT_EQ(piece.problem, wanted.problem);
  if (wanted.problem != TextureProblem::None) {
    EXPECT_EQ(piece.image, nullptr);
    return;
  }
  ASSERT_NE(piece.image, nullptr);
  EXPECT_EQ(piece.source.left, wanted.source.left);
  EXPECT_EQ(piece.source.top, wanted.source.top);
  EXPECT_EQ(piece.source.width, wanted.source.width);
  EXPECT_EQ(piece.source.height, wanted.source.height);
  const auto at = static_cast<std::size_t>((piece.source.top * 8 + piece.source.left) * 4);
  const std::uint32_t colour = static_cast<std::uint32_t>(piece.image->rgba[at]) << 16 |
                               static_cast<std::uint32_t>(piece.image->rgba[at + 1]) << 8 | piece.image->rgba[at + 2];
  EXPECT_EQ(colour, wanted.colour);
}

INSTANTIATE_TEST_SUITE_P(
    Names, LookupTest,
    ::testing::Values(
        Lookup{"ui_left", std::nullopt, TextureProblem::None, {0, 0, 4, 4}, 0xFF0000},
        // Ids are matched without regard to case; the description's rectangle wins over the element's.
        Lookup{"ui_right", Rect{0, 0, 1, 1}, TextureProblem::None, {4, 1, 4, 3}, 0x0000FF},
        // A name no description holds is a file name: the whole picture, or the element's rectangle.
        Lookup{"ui\\ui_common", std::nullopt, TextureProblem::None, {0, 0, 8, 4}, 0xFF0000},
        Lookup{"UI\\UI_Common", Rect{5, 2, 10, 10}, TextureProblem::None, {5, 2, 3, 2}, 0x0000FF},
        Lookup{"ui_beyond", std::nullopt, TextureProblem::OutsideImage, {}, 0},
        Lookup{"ui_gone", std::nullopt, TextureProblem::NoFile, {}, 0},
        Lookup{"ui_nowhere", std::nullopt, TextureProblem::NoFile, {}, 0},
        Lookup{"ui\\ui_damaged", std::nullopt, TextureProblem::Damaged, {}, 0}));

}  // namespace
}  // namespace scene
