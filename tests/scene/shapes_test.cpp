// The one description of how a picture looks: what is drawn, in which order
// and style, for a few small scenes.
#include "scene/shapes.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "layout/adapter.h"
#include "scene/svg.h"

namespace scene {
namespace {

// The look every drawer shows, spelled out: a change of colour, tint, pen or
// dash must be made here too.
constexpr Colour kGrey{0x77, 0x77, 0x77}, kBlue{0x1e, 0x6f, 0xd9}, kOrange{0xe0, 0x70, 0x00};
constexpr Colour kRed{0xd0, 0x10, 0x10}, kAmber{0xff, 0xb3, 0x00};
const Style kCanvasLook{{0xff, 0xff, 0xff}, 255, Pen{{0, 0, 0}, 1, false}};
const Style kKeptLook{kGrey, 28, Pen{kGrey, 1, false}};
const Style kChangedLook{kBlue, 28, Pen{kBlue, 1, false}};
const Style kChangedTexturedLook{kBlue, 0, Pen{kBlue, 1, false}};
const Style kWarnedOffLook{kOrange, 28, Pen{kRed, 1, true}};
const Style kChangedOffLook{kBlue, 28, Pen{kRed, 1, true}};
const Style kHighlightLook{kAmber, 90, Pen{kAmber, 3, false}};
const Style kHighlightOffLook{kAmber, 90, Pen{kAmber, 3, true}};
const Style kDotLook{kRed, 255, std::nullopt};

// 1024 × 768 to 1280 × 1024 (kind xy): the wrapper stays, the panel moves,
// `gone` lies wholly off the canvas to the upper right (its centre 1971, −365
// before), `edge` half over the right edge.
constexpr const char* kFile =
    "<w><wrapper x=\"0\" y=\"0\" width=\"1024\" height=\"768\">"
    "<panel x=\"100\" y=\"50\" width=\"400\" height=\"300\"/>"
    "<gone x=\"1946\" y=\"-390\" width=\"50\" height=\"50\"/>"
    "<edge x=\"1000\" y=\"300\" width=\"50\" height=\"50\"/>"
    "</wrapper></w>";
constexpr std::size_t kWrapper = 0, kPanel = 1, kGone = 2, kEdge = 3;

struct Drawn {
  ShapeKind kind;
  std::optional<std::size_t> element;
  Style style;
  bool highlighted = false;
};

struct ShapesCase {
  const char* name;
  std::optional<std::size_t> highlighted;
  std::optional<std::size_t> textured;  // the element a front end has a texture for
  std::vector<Drawn> drawn;             // «Было», bottom to top
};

const ShapesCase kCases[] = {
    {"PlainInDocumentOrderWithTheDotAfterItsElement",
     std::nullopt,
     std::nullopt,
     {{ShapeKind::Canvas, std::nullopt, kCanvasLook},
      {ShapeKind::Box, kWrapper, kKeptLook},
      {ShapeKind::Box, kPanel, kChangedLook},
      {ShapeKind::Box, kGone, kWarnedOffLook},
      {ShapeKind::EdgeDot, kGone, kDotLook},
      // Partly on the canvas: dashed, but no dot.
      {ShapeKind::Box, kEdge, kWarnedOffLook}}},
    {"TheHighlightDrawnAgainOnTop",
     kPanel,
     std::nullopt,
     {{ShapeKind::Canvas, std::nullopt, kCanvasLook},
      {ShapeKind::Box, kWrapper, kKeptLook},
      {ShapeKind::Box, kPanel, kChangedLook},
      {ShapeKind::Box, kGone, kWarnedOffLook},
      {ShapeKind::EdgeDot, kGone, kDotLook},
      {ShapeKind::Box, kEdge, kWarnedOffLook},
      {ShapeKind::Box, kPanel, kHighlightLook, true}}},
    {"AHighlightOffTheCanvasIsDashedAndKeepsItsDot",
     kGone,
     std::nullopt,
     {{ShapeKind::Canvas, std::nullopt, kCanvasLook},
      {ShapeKind::Box, kWrapper, kKeptLook},
      {ShapeKind::Box, kPanel, kChangedLook},
      {ShapeKind::Box, kGone, kWarnedOffLook},
      {ShapeKind::EdgeDot, kGone, kDotLook},
      {ShapeKind::Box, kEdge, kWarnedOffLook},
      {ShapeKind::Box, kGone, kHighlightOffLook, true},
      {ShapeKind::EdgeDot, kGone, kDotLook, true}}},
    {"ATextureUnderItsUntintedBoxAndNotUnderTheHighlight",
     kPanel,
     kPanel,
     {{ShapeKind::Canvas, std::nullopt, kCanvasLook},
      {ShapeKind::Box, kWrapper, kKeptLook},
      {ShapeKind::Texture, kPanel, {}},
      {ShapeKind::Box, kPanel, kChangedTexturedLook},
      {ShapeKind::Box, kGone, kWarnedOffLook},
      {ShapeKind::EdgeDot, kGone, kDotLook},
      {ShapeKind::Box, kEdge, kWarnedOffLook},
      {ShapeKind::Box, kPanel, kHighlightLook, true}}},
};

void PrintTo(const ShapesCase& c, std::ostream* out) { *out << c.name; }

class ShapesTest : public testing::TestWithParam<ShapesCase> {
 protected:
  void SetUp() override {
    layout::Settings settings;
    settings.to = {1280, 1024};
    layout::Adapter adapter(settings);
    scene_ = Build(adapter.Adapt("ui/shapes.xml", kFile), adapter.settings());
    ASSERT_EQ(scene_.Elements().size(), 4u);
  }
  Scene scene_;
  Image image_{8, 8, std::vector<std::uint8_t>(8 * 8 * 4)};
  TexturePiece piece_{&image_, {0, 0, 8, 8}, TextureProblem::None, "ui\\ui_frame"};
};

TEST_P(ShapesTest, DrawsEachElementInItsLookInOrder) {
  const ShapesCase& c = GetParam();
  const auto textures = [&](std::size_t element) { return element == c.textured ? &piece_ : nullptr; };
  const std::vector<Shape> shapes = ShapesOf(scene_, Version::Before, c.highlighted, textures);
  ASSERT_EQ(shapes.size(), c.drawn.size());
  for (std::size_t i = 0; i < shapes.size(); ++i) {
    SCOPED_TRACE(i);
    const Shape& shape = shapes[i];
    const Drawn& wanted = c.drawn[i];
    EXPECT_EQ(shape.kind, wanted.kind);
    EXPECT_EQ(shape.element, wanted.element);
    EXPECT_EQ(shape.highlighted, wanted.highlighted);
    if (shape.kind == ShapeKind::Texture) {
      EXPECT_EQ(shape.texture, &piece_);
      continue;
    }
    EXPECT_EQ(shape.texture, nullptr);
    EXPECT_EQ(shape.style, wanted.style);
    if (shape.kind == ShapeKind::Box) {
      EXPECT_EQ(shape.rect, Scene::RectIn(scene_.Elements()[*shape.element], Version::Before));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Scenes, ShapesTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<ShapesCase>& param) { return std::string(param.param.name); });

TEST(Shapes, TheCanvasIsThePicturesAndTheDotSitsOnItsEdgeTowardTheElement) {
  layout::Settings settings;
  settings.to = {1280, 1024};
  layout::Adapter adapter(settings);
  const Scene scene = Build(adapter.Adapt("ui/shapes.xml", kFile), adapter.settings());
  for (const Version version : {Version::Before, Version::After}) {
    const Canvas& canvas = scene.CanvasIn(version);
    const std::vector<Shape> shapes = ShapesOf(scene, version);
    ASSERT_FALSE(shapes.empty());
    EXPECT_EQ(shapes.front().rect, (Rect{0, 0, canvas.width, canvas.height}));
    std::vector<Rect> dots;
    for (const Shape& shape : shapes)
      if (shape.kind == ShapeKind::EdgeDot) dots.push_back(shape.rect);
    // `gone` lies up and to the right: the dot is the canvas's top right corner.
    EXPECT_EQ(dots, (std::vector<Rect>{{canvas.width, 0, 0, 0}}));
  }
}

// The SVG draws the same look through its stylesheet, seen scaled down as a
// whole: a line is 1.5 canvas units, so a dashed line is 6 on, 3 off, and a
// dot's radius 6; a tint of 28 is an opacity of 0.11.
TEST(Shapes, TheSvgDrawsTheLookAtOneAndAHalfUnitsALine) {
  layout::Settings settings;
  settings.to = {1280, 1024};
  layout::Adapter adapter(settings);
  const std::string svg = Svg(Build(adapter.Adapt("ui/shapes.xml", kFile), adapter.settings()), "shapes.xml");
  for (const char* rule : {
           ".canvas { fill: #ffffff; stroke: #000000; stroke-width: 1.5; }",
           ".kept { fill: #777777; fill-opacity: 0.11; stroke: #777777; stroke-width: 1.5; }",
           ".warned.off { fill: #e07000; fill-opacity: 0.11; stroke: #d01010; stroke-width: 1.5; "
           "stroke-dasharray: 6 3; }",
           ".edge { fill: #d01010; }",
       })
    EXPECT_NE(svg.find(rule), std::string::npos) << rule;
  EXPECT_NE(svg.find("<circle class=\"edge\" r=\"6\" cx=\"1024\" cy=\"0\"/>"), std::string::npos);
}

}  // namespace
}  // namespace scene
