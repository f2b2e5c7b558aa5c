#include "scene/scene.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "layout/adapter.h"
#include "layout/file_io.h"
#include "scene/svg.h"

namespace scene {
namespace {

layout::Settings To(core::Number width, core::Number height) {
  layout::Settings settings;
  settings.to = {width, height};
  return settings;
}

struct Box {
  double x, y, width, height;
};

// One <rect> of the SVG as written.
struct SvgRect {
  Box box;
  std::string classes;
  std::string path;
};

std::vector<SvgRect> RectsOf(const std::string& svg) {
  static const std::regex rect(
      R"re(<rect x="([-0-9.]+)" y="([-0-9.]+)" width="([-0-9.]+)" height="([-0-9.]+)" class="([a-z ]+)"><title>([^<]*)</title></rect>)re");
  std::vector<SvgRect> rects;
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), rect); it != std::sregex_iterator(); ++it) {
    const std::smatch& m = *it;
    rects.push_back({{std::stod(m[1]), std::stod(m[2]), std::stod(m[3]), std::stod(m[4])}, m[5], m[6]});
  }
  return rects;
}

void ExpectBox(const Box& seen, const Box& wanted, const std::string& what) {
  // The SVG keeps two decimals.
  EXPECT_NEAR(seen.x, wanted.x, 0.006) << what << " x";
  EXPECT_NEAR(seen.y, wanted.y, 0.006) << what << " y";
  EXPECT_NEAR(seen.width, wanted.width, 0.006) << what << " width";
  EXPECT_NEAR(seen.height, wanted.height, 0.006) << what << " height";
}

struct Placement {
  const char* path;
  Box before, after;
  const char* before_classes;
  const char* after_classes;
};

// fixtures/placement.xml from 1024 × 768 to 1280 × 1024 (kind xy). «Было» is
// the 4:3 canvas, 1024 units wide; «Станет» is 768 × 1280 / 1024 = 960 units
// wide, so every x and width of the file is drawn × 960 / 1024 = × 0.9375.
// The engine's factors: kx = 1.250, ky = 1.333, centres cx = 511, cy = 383;
// each element is anchored by where its centre lies: in the middle half a
// position becomes c − (c − S) / k, in the last quarter 1024 − (1024 − S) / k
// (768 − … down), in the first S / k; a length S / k, each shown as the
// calculator rounds it (whole units, halves away from zero).
const Placement kPlacements[] = {
    // The full-screen wrapper stays: 0, 0, 1024, 768; after: 1024 × 0.9375 = 960.
    {"w/main", {0, 0, 1024, 768}, {0, 0, 960, 768}, "kept", "kept"},
    // Before: 0 + 100, 0 + 50. After: x 511 − 411 / 1.25 = 182.2 → 182, y 383 − 333 / 1.333 = 133.19 → 133,
    // width 400 / 1.25 = 320, height 300 / 1.333 = 225.06 → 225; drawn 182 × 0.9375 = 170.625, 320 × 0.9375 = 300.
    {"w/main/frame", {100, 50, 400, 300}, {170.625, 133, 300, 225}, "changed", "changed"},
    // Its <texture> child is no rectangle of the screen. The caption is nested: before 100 + 20, 50 + 10.
    // After (lengths in the frame): 20 / 1.25 = 16, 10 / 1.333 = 7.50 → 8, 200 / 1.25 = 160, 30 / 1.333 = 22.51 → 23;
    // placed at 182 + 16 = 198, 133 + 8 = 141; drawn 198 × 0.9375 = 185.625, 160 × 0.9375 = 150.
    {"w/main/frame/caption", {120, 60, 200, 30}, {185.625, 141, 150, 23}, "changed", "changed"},
    // Centred in the frame: before 100 + 200 − 40 / 2 = 280, 50 + 150 − 20 / 2 = 190.
    // After: 200 / 1.25 = 160, 150 / 1.333 = 112.53 → 113, 40 / 1.25 = 32, 20 / 1.333 = 15.00 → 15;
    // 182 + 160 − 32 / 2 = 326, 133 + 113 − 15 / 2 = 238.5; drawn 326 × 0.9375 = 305.625, 32 × 0.9375 = 30.
    {"w/main/frame/dot", {280, 190, 40, 20}, {305.625, 238.5, 30, 15}, "changed", "changed"},
    // alignment="r", which the stock engines do not place: x is the left edge, as without it. After, from the
    // right and the top: x 1024 − 24 / 1.25 = 1004.8 → 1005, y 20 / 1.333 = 15.00 → 15, 24 / 1.25 = 19.2 → 19,
    // 24 / 1.333 = 18.00 → 18; drawn 1005 × 0.9375 = 942.1875, 19 × 0.9375 = 17.8125. Its right edge is at the
    // canvas edge: warned.
    {"w/main/close", {1000, 20, 24, 24}, {942.19, 15, 17.81, 18}, "warned", "warned"},
    // Centred on the canvas: before 512 − 150 = 362, 700 − 20 = 680. After: x 511 + 1 / 1.25 = 511.8 → 512,
    // y from the bottom 768 − 68 / 1.333 = 716.99 → 717, 300 / 1.25 = 240, 40 / 1.333 = 30.01 → 30;
    // 512 − 120 = 392, 717 − 15 = 702; drawn 392 × 0.9375 = 367.5, 240 × 0.9375 = 225.
    {"w/main/hint", {362, 680, 300, 40}, {367.5, 702, 225, 30}, "changed", "changed"},
    // Off the canvas on purpose: before as written. After, from the right and the top: x 1024 + 922 / 1.25 =
    // 1761.6 → 1762, y −390 / 1.333 = −292.57 → −293, 50 / 1.25 = 40, 50 / 1.333 = 37.51 → 38;
    // drawn 1762 × 0.9375 = 1651.875, 40 × 0.9375 = 37.5.
    {"w/main/gone", {1946, -390, 50, 50}, {1651.88, -293, 37.5, 38}, "warned off", "warned off"},
    // x "23it" is no number: 0 in both, warned. After, from the top: y 5 / 1.333 = 3.75 → 4, 50 / 1.25 = 40
    // drawn 37.5, 20 / 1.333 = 15.00 → 15.
    {"w/main/junk", {0, 5, 50, 20}, {0, 4, 37.5, 15}, "warned", "warned"},
    // <label> has no size and <text> elements none either: not drawn; nor the element in the comment.
};

class PlacementTest : public ::testing::Test {
 protected:
  void SetUp() override {
    bytes_ = layout::ReadWholeFile(SCENE_FIXTURES "/placement.xml");
    const layout::FileResult& result = adapter_.Adapt("ui/placement.xml", bytes_);
    ASSERT_TRUE(result.Accepted()) << result.error->message;
    scene_ = Build(result, adapter_.settings());
  }
  std::string bytes_;
  layout::Adapter adapter_{To(1280, 1024)};
  Scene scene_;
};

TEST_F(PlacementTest, SvgHasEveryDrawnElementWhereTheGamePutsItBeforeThenAfter) {
  const std::string svg = Svg(scene_, "placement.xml");
  // One translation for each picture, «Было» first; inside them, canvas units.
  const std::regex group(R"re(<g transform="translate\([0-9. ]+\)">\n<text[^>]*>([^<]*)</text>)re");
  std::vector<std::string> pictures;
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), group); it != std::sregex_iterator(); ++it)
    pictures.push_back((*it)[1]);
  EXPECT_EQ(pictures, (std::vector<std::string>{"Было", "Станет"}));
  // w/main/gone lies wholly off both canvases: a dot on the edge toward its centre, (1971, −365)
  // before and (1670.63, −274) after, clamped to the 1024 × 768 and the 960 × 768 canvas.
  EXPECT_NE(svg.find("<circle class=\"edge\" r=\"6\" cx=\"1024\" cy=\"0\"/>"), std::string::npos);
  EXPECT_NE(svg.find("<circle class=\"edge\" r=\"6\" cx=\"960\" cy=\"0\"/>"), std::string::npos);
  std::size_t dots = 0;
  for (std::size_t at = svg.find("<circle"); at != std::string::npos; at = svg.find("<circle", at + 1)) ++dots;
  EXPECT_EQ(dots, 2u);  // no other element is wholly off
  const std::vector<SvgRect> rects = RectsOf(svg);
  constexpr std::size_t kCount = std::size(kPlacements);
  ASSERT_EQ(rects.size(), 2 * kCount);
  for (std::size_t i = 0; i < kCount; ++i) {
    const Placement& wanted = kPlacements[i];
    const SvgRect& before = rects[i];
    const SvgRect& after = rects[kCount + i];
    EXPECT_EQ(before.path, wanted.path);
    EXPECT_EQ(after.path, wanted.path);
    ExpectBox(before.box, wanted.before, std::string("Было ") + wanted.path);
    ExpectBox(after.box, wanted.after, std::string("Станет ") + wanted.path);
    EXPECT_EQ(before.classes, wanted.before_classes) << wanted.path;
    EXPECT_EQ(after.classes, wanted.after_classes) << wanted.path;
  }
}

TEST_F(PlacementTest, CanvasesHaveTheScreensShapes) {
  EXPECT_DOUBLE_EQ(scene_.CanvasIn(Version::Before).width, 1024);
  // 768 × 1280 / 1024.
  EXPECT_DOUBLE_EQ(scene_.CanvasIn(Version::After).width, 960);
  EXPECT_DOUBLE_EQ(scene_.CanvasIn(Version::After).height, 768);
}

TEST_F(PlacementTest, ElementKeepsItsTagAndTextureChild) {
  const Element& frame = scene_.Elements()[1];
  EXPECT_EQ(scene_.TagOf(frame), "frame");
  EXPECT_EQ(scene_.TextureOf(frame), "ui_frame");
  ASSERT_TRUE(frame.texture_rect.has_value());
  EXPECT_EQ(frame.texture_rect->width, 400);
  EXPECT_EQ(scene_.TextureOf(scene_.Elements()[2]), "");  // the caption has none
}

TEST_F(PlacementTest, ValuesLeadToTheirElementAndPointsToTheTopmost) {
  const layout::FileResult& result = adapter_.Adapt("ui/placement.xml", bytes_);
  for (std::size_t v = 0; v < result.Values().size(); ++v) {
    const std::string_view path = result.PathOf(result.Values()[v]);
    const std::optional<std::size_t> element = scene_.ElementOfValue(v);
    // The <texture> and <text> values belong to no drawn element.
    if (path.ends_with("/texture") || path.ends_with("/text") || path == "w/label") {
      EXPECT_FALSE(element.has_value()) << path;
      continue;
    }
    ASSERT_TRUE(element.has_value()) << path;
    EXPECT_EQ(scene_.PathOf(scene_.Elements()[*element]), path);
  }
  // The dot lies on the frame, which lies on the wrapper: the dot is on top.
  EXPECT_EQ(scene_.ElementAt(Version::Before, 290, 195), std::optional<std::size_t>(3));
  EXPECT_EQ(scene_.ElementAt(Version::Before, 110, 60), std::optional<std::size_t>(1));
  EXPECT_EQ(scene_.ElementAt(Version::After, 1000, 10), std::nullopt);  // beyond the 960 canvas
}

// What a picture is drawn again for: «Было» stays when only the target
// changes; a value of the file moves an element in both.
TEST_F(PlacementTest, APictureLooksTheSameUnlessAPlaceStateOrCanvasChanged) {
  const Scene again = Build(adapter_.Adapt("ui/placement.xml", bytes_), adapter_.settings());
  EXPECT_TRUE(LookTheSame(scene_, again, Version::Before));
  EXPECT_TRUE(LookTheSame(scene_, again, Version::After));

  layout::Adapter wider(To(1920, 1080));
  const Scene other_target = Build(wider.Adapt("ui/placement.xml", bytes_), wider.settings());
  EXPECT_TRUE(LookTheSame(scene_, other_target, Version::Before));
  EXPECT_FALSE(LookTheSame(scene_, other_target, Version::After));

  std::string moved = bytes_;
  const std::size_t hint = moved.find("<hint");
  ASSERT_NE(hint, std::string::npos);
  moved.replace(moved.find("y=\"", hint), 3, "y=\"1");  // the hint's y, one digit more
  const Scene other_file = Build(adapter_.Adapt("ui/placement.xml", moved), adapter_.settings());
  EXPECT_FALSE(LookTheSame(scene_, other_file, Version::Before));
  EXPECT_FALSE(LookTheSame(scene_, other_file, Version::After));
  EXPECT_FALSE(LookTheSame(scene_, Scene{}, Version::Before));
}

TEST(Placement, NegativeSizeCoversTheOtherSideButKeepsTheChildrensOrigin) {
  const std::string file =
      "<w><bar x=\"300\" y=\"400\" width=\"-100\" height=\"20\"><tick x=\"10\" y=\"5\" width=\"4\" height=\"4\"/>"
      "</bar></w>";
  layout::Adapter adapter(To(1024, 768));  // nothing changes
  const Scene scene = Build(adapter.Adapt("ui/bar.xml", file), adapter.settings());
  ASSERT_EQ(scene.Elements().size(), 2u);
  // The bar covers 300 − 100 = 200 to 300.
  const Rect& bar = scene.Elements()[0].before;
  EXPECT_EQ((std::vector<double>{bar.left, bar.top, bar.width, bar.height}), (std::vector<double>{200, 400, 100, 20}));
  // The tick counts from the bar's position: 300 + 10, 400 + 5.
  const Rect& tick = scene.Elements()[1].before;
  EXPECT_EQ((std::vector<double>{tick.left, tick.top}), (std::vector<double>{310, 405}));
}

TEST(Placement, WhatFollowsTheWidthPlacesNothing) {
  // cell_width, dx and over_x change with the width but are no rectangle's sides.
  // 1280 × 768: the list's centre 500 lies in the middle half, so its x becomes
  // 511 − 111 / 1.25 = 422.2 and its width 160 (its cells 32).
  const std::string file =
      "<w><list x=\"400\" y=\"10\" width=\"200\" height=\"100\" cell_width=\"40\" dx=\"50\" over_x=\"7\"/></w>";
  layout::Adapter adapter(To(1280, 768));
  const Scene scene = Build(adapter.Adapt("ui/list.xml", file), adapter.settings());
  ASSERT_EQ(scene.Elements().size(), 1u);
  const Element& list = scene.Elements()[0];
  EXPECT_EQ((std::vector<double>{list.before.left, list.before.width}), (std::vector<double>{400, 200}));
  // Drawn on the 1280-unit-wide canvas of 1280 × 768 (768 × 1280 / 768): × 1.25.
  EXPECT_DOUBLE_EQ(list.after.left, 422 * 1.25);
  EXPECT_DOUBLE_EQ(list.after.width, 160 * 1.25);
}

// One reading of `alignment` for the anchors, the learning and the pictures:
// "c" takes x and y as the centre; "r" is read but the stock engines do not
// place it, so x stays the left edge. Each element is 200 × 40 at y 300, from
// 1024 × 768 to 1280 × 768, kind x(y): kx = 1.250, ky = 1.000, centre 511.
// «Станет» is drawn on a canvas 1280 units wide (× 1.25).
struct Aligned {
  const char* alignment;  // the attribute as written, or none
  int x;
  layout::Role role;   // by where the element's middle lies: the middle half centred, the last quarter from the right
  const char* new_x;
  double left_before, top_before, left_after;
};
const Aligned kAligned[] = {
    // Middle 500: 511 − 111 / 1.25 = 422.2; drawn 422 × 1.25.
    {"", 400, layout::Role::Centre, "422", 400, 300, 527.5},
    // Middle 500 (x itself): 511 − 11 / 1.25 = 502.2; drawn from 502 − 160 / 2 = 422, y from 300 − 20.
    {" alignment=\"c\"", 500, layout::Role::Centre, "502", 400, 280, 527.5},
    {" alignment=\"r\"", 400, layout::Role::Centre, "422", 400, 300, 527.5},
    // Middle 800, in the last quarter: 1024 − 324 / 1.25 = 764.8; drawn 765 × 1.25.
    {"", 700, layout::Role::Right, "765", 700, 300, 956.25},
    // Middle 700: 511 + 189 / 1.25 = 662.2; drawn from 662 − 80 = 582.
    {" alignment=\"c\"", 700, layout::Role::Centre, "662", 600, 280, 727.5},
    {" alignment=\"r\"", 700, layout::Role::Right, "765", 700, 300, 956.25},
};

std::string AlignedFile(const Aligned& row, int x) {
  return "<w>\n <e x=\"" + std::to_string(x) + "\" y=\"300\" width=\"200\" height=\"40\"" + row.alignment + "/>\n</w>\n";
}

class AlignmentTest : public ::testing::TestWithParam<Aligned> {};

TEST_P(AlignmentTest, AnchorsLearningAndPictureReadItAlike) {
  const Aligned& row = GetParam();
  layout::Settings settings = To(1280, 768);
  settings.kind = layout::Kind::XofY;
  layout::Adapter adapter(settings);
  const std::string bytes = AlignedFile(row, row.x);

  // The rules.
  const layout::FileResult& result = adapter.Adapt("ui/e.xml", bytes);
  ASSERT_TRUE(result.Accepted());
  const layout::Value& x = result.Values()[0];
  ASSERT_EQ(x.attribute, layout::Attribute::X);
  EXPECT_EQ(x.role, row.role);
  EXPECT_EQ(result.NewText(x), row.new_x);

  // The pictures, from the same result.
  const Scene scene = Build(result, adapter.settings());
  ASSERT_EQ(scene.Elements().size(), 1u);
  EXPECT_DOUBLE_EQ(scene.Elements()[0].before.left, row.left_before);
  EXPECT_DOUBLE_EQ(scene.Elements()[0].before.top, row.top_before);
  EXPECT_DOUBLE_EQ(scene.Elements()[0].after.left, row.left_after);

  // The learning: the makers' file is the rules' own adaptation of a stock
  // file 20 to the left; a file that moved the element back fits the same
  // anchor and lands where the rules put it.
  const std::string stock = AlignedFile(row, row.x - 20);
  const std::string made = adapter.Adapt("ui/e.xml", stock).Output();
  const layout::StockMatch pair{stock, made, 0};
  const layout::FileResult& learned = adapter.Adapt("ui/e.xml", bytes, &pair);
  ASSERT_TRUE(learned.Accepted());
  const layout::Value& learned_x = learned.Values()[0];
  EXPECT_EQ(learned_x.rule, layout::Rule::StockChange);
  EXPECT_EQ(learned_x.role, row.role);
  EXPECT_EQ(learned.NewText(learned_x), row.new_x);
}
INSTANTIATE_TEST_SUITE_P(Alignments, AlignmentTest, ::testing::ValuesIn(kAligned));

// OpenXRay puts an element aligned "rb" at the canvas's right and bottom
// edges whatever its x and y, in both pictures; the stock engines where they say.
TEST(Placement, AnEngineThatAlignsAtTheEdgeIsDrawnThere) {
  const std::string file = "<w>\n <mark x=\"900\" y=\"600\" width=\"100\" height=\"50\" alignment=\"rb\"/>\n</w>\n";
  for (const layout::Engine engine : {layout::Engine::OpenXRay, layout::Engine::Stock}) {
    layout::Settings settings = To(1280, 768);
    settings.engine = engine;
    layout::Adapter adapter(settings);
    const Scene scene = Build(adapter.Adapt("ui/mark.xml", file), adapter.settings());
    ASSERT_EQ(scene.Elements().size(), 1u);
    const Element& mark = scene.Elements()[0];
    const double stretch = scene.CanvasIn(Version::After).Stretch();
    const bool aligned = engine == layout::Engine::OpenXRay;
    // Width 100 / 1.25 = 80 after; x 900 from the right: 1024 − 124 / 1.25 = 924.8 → 925.
    EXPECT_DOUBLE_EQ(mark.before.left, aligned ? 924 : 900) << layout::NameOf(engine);
    EXPECT_DOUBLE_EQ(mark.before.top, aligned ? 718 : 600) << layout::NameOf(engine);
    EXPECT_DOUBLE_EQ(mark.after.left, (aligned ? 1024 - 80 : 925) * stretch) << layout::NameOf(engine);
    EXPECT_DOUBLE_EQ(mark.after.top, aligned ? 718 : 600) << layout::NameOf(engine);
  }
}

// OGSR reads as_is="1" sizes in the screen's own pixels and scales an
// auto_kx="1" width itself; the file keeps both. At 2560 × 1080 a pixel is
// 1024 / 2560 of the canvas across and 768 / 1080 down, and the engine
// narrows the width by 4:3 against 64:27 (0.5625), as the rules would have.
TEST(Placement, SizesAnEngineReadsItselfAreDrawnAsItDraws) {
  const std::string file = "<w>\n <pin x=\"100\" y=\"100\" width=\"64\" height=\"32\" as_is=\"1\"/>\n"
                           " <bar x=\"100\" y=\"200\" width=\"200\" height=\"20\" auto_kx=\"1\"/>\n</w>\n";
  for (const layout::Engine engine : {layout::Engine::OGSR, layout::Engine::Stock}) {
    layout::Settings settings = To(2560, 1080);
    settings.kind = layout::Kind::XofY;
    settings.engine = engine;
    layout::Adapter adapter(settings);
    const Scene scene = Build(adapter.Adapt("ui/hud.xml", file), adapter.settings());
    ASSERT_EQ(scene.Elements().size(), 2u);
    const Element& pin = scene.Elements()[0];
    const Element& bar = scene.Elements()[1];
    const double stretch = scene.CanvasIn(Version::After).Stretch();
    const bool ogsr = engine == layout::Engine::OGSR;
    // The stock engines draw what the file says: the calculator's lengths, whole.
    const double written = ogsr ? 1e-4 : stretch;
    EXPECT_DOUBLE_EQ(pin.before.width, 64) << layout::NameOf(engine);  // a pixel is a unit on 4:3
    EXPECT_DOUBLE_EQ(pin.before.height, 32) << layout::NameOf(engine);
    EXPECT_NEAR(pin.after.width, (ogsr ? 25.6 : 36) * stretch, written) << layout::NameOf(engine);
    EXPECT_NEAR(pin.after.height, ogsr ? 32 * 768.0 / 1080 : 32, 1e-4) << layout::NameOf(engine);
    EXPECT_NEAR(bar.after.width, 112.5 * stretch, written) << layout::NameOf(engine);
  }
}

// A full-screen picture without x: its x is written in (224 at 2560 × 1080,
// see the layout tests) and «Станет» draws it centred on the new canvas,
// 768 × 2560 / 1080 = 1820.44 units wide: 224 and 576 × 1820.44 / 1024.
TEST(Placement, AFullScreenPictureWithoutXIsDrawnCentred) {
  layout::Settings settings = To(2560, 1080);
  settings.kind = layout::Kind::XofY;
  layout::Adapter adapter(settings);
  const std::string file = "<w>\n <auto_static width=\"1024\" height=\"768\"><texture>bg</texture></auto_static>\n</w>\n";
  const Scene scene = Build(adapter.Adapt("ui/bg.xml", file), adapter.settings());
  ASSERT_EQ(scene.Elements().size(), 1u);
  const Element& picture = scene.Elements()[0];
  EXPECT_EQ(picture.state, State::Changed);
  EXPECT_DOUBLE_EQ(picture.before.left, 0);
  const double stretch = scene.CanvasIn(Version::After).Stretch();
  EXPECT_DOUBLE_EQ(picture.after.left, 224 * stretch);
  EXPECT_DOUBLE_EQ(picture.after.width, 576 * stretch);
  // Centred to within the pixel that whole numbers allow.
  EXPECT_NEAR(picture.after.left + picture.after.width / 2, scene.CanvasIn(Version::After).width / 2, stretch);
  // The inserted x is one of the picture's values: its row leads to it.
  EXPECT_EQ(scene.ElementOfValue(0), std::optional<std::size_t>(0));
}

struct Undrawn {
  const char* name;
  const char* bytes;
};

// Files with nothing to draw: no rectangle at all.
const Undrawn kUndrawn[] = {
    {"ui/textures_descr/ui_common.xml", "<w><file name=\"ui\\a\"><texture id=\"b\" x=\"0\" y=\"0\" width=\"9\" "
                                        "height=\"9\"/></file></w>"},
    // <texture> entries with an id: texture descriptions wherever the file is.
    {"ui/icons.xml", "<w><texture id=\"b\" x=\"0\" y=\"0\" width=\"9\" height=\"9\"/></w>"},
    // Refused by the engine.
    {"ui/broken.xml", "<w><a x=\"1\" y=\"2\" width=\"3\" height=\"4\"></w>"},
};

class UndrawnTest : public ::testing::TestWithParam<Undrawn> {};

TEST_P(UndrawnTest, HasNoElements) {
  layout::Adapter adapter(To(1280, 1024));
  const Scene scene = Build(adapter.Adapt(GetParam().name, GetParam().bytes), adapter.settings());
  EXPECT_TRUE(scene.Elements().empty());
  EXPECT_TRUE(RectsOf(Svg(scene, GetParam().name)).empty());
}
INSTANTIATE_TEST_SUITE_P(Files, UndrawnTest, ::testing::ValuesIn(kUndrawn));

TEST(SvgText, PathsThatAreNoUtf8StayValid) {
  // A windows-1251 tag name ("окно"): the SVG is UTF-8, so each byte becomes U+FFFD.
  const std::string file = "<w><\xEE\xEA\xED\xEE x=\"1\" y=\"2\" width=\"3\" height=\"4\"/></w>";
  layout::Adapter adapter(To(1280, 1024));
  const Scene scene = Build(adapter.Adapt("ui/a.xml", file), adapter.settings());
  const std::vector<SvgRect> rects = RectsOf(Svg(scene, "a.xml"));
  ASSERT_EQ(rects.size(), 2u);
  EXPECT_EQ(rects[0].path, "w/\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");
}

}  // namespace
}  // namespace scene
