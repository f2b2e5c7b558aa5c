// Where the user's anchors and the engine's insertions put an element, as the
// output bytes show it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "layout/adapter.h"
#include "layout/file_io.h"
#include "layout/placement.h"

namespace layout {
namespace {

const std::filesystem::path kFixtures = LAYOUT_FIXTURES;

Settings To(core::Number width, core::Number height, Kind kind) {
  Settings settings;
  settings.to = {width, height};
  settings.kind = kind;
  return settings;
}

// fixtures/anchors/group.xml, a dialog with two children, from 1024 × 768 to
// 1280 × 768, kind x(y): kx = 1.250, ky = 1.000, centre 511. Only x and
// widths change; an offset inside the dialog becomes S / 1.25.
TEST(Anchors, LeftCentreOrRightPlaceTheElementAsAWholeKeptAndScaledTheSubtree) {
  struct Row {
    const char* what;
    std::vector<Override> overrides;
    const char* output;
    const char* fixture = "anchors/group.xml";
  };
  const Row rows[] = {
      // 511 − (511 − 100) / 1.25 = 182.2; the children's offsets 20 / 1.25 = 16, 300 / 1.25 = 240; widths
      // 400 / 1.25 = 320, 360 / 1.25 = 288, 80 / 1.25 = 64. (Centring every element would move the title
      // to 511 − 491 / 1.25 = 118.2 inside a dialog that moved to 182.)
      {"centre",
       {{"", "w/dialog", Role::Centre}},
       "<w>\n\t<dialog x=\"182\" y=\"200\" width=\"320\" height=\"300\">\n"
       "\t\t<title x=\"16\" y=\"10\" width=\"288\" height=\"30\"/>\n"
       "\t\t<ok x=\"240\" y=\"250\" width=\"64\" height=\"30\"/>\n\t</dialog>\n</w>\n"},
      // 1024 − (1024 − 100) / 1.25 = 284.8.
      {"right",
       {{"", "w/dialog", Role::Right}},
       "<w>\n\t<dialog x=\"285\" y=\"200\" width=\"320\" height=\"300\">\n"
       "\t\t<title x=\"16\" y=\"10\" width=\"288\" height=\"30\"/>\n"
       "\t\t<ok x=\"240\" y=\"250\" width=\"64\" height=\"30\"/>\n\t</dialog>\n</w>\n"},
      // 100 / 1.25 = 80.
      {"left",
       {{"", "w/dialog", Role::Left}},
       "<w>\n\t<dialog x=\"80\" y=\"200\" width=\"320\" height=\"300\">\n"
       "\t\t<title x=\"16\" y=\"10\" width=\"288\" height=\"30\"/>\n"
       "\t\t<ok x=\"240\" y=\"250\" width=\"64\" height=\"30\"/>\n\t</dialog>\n</w>\n"},
      {"scaled, the whole subtree",
       {{"", "w/dialog", Role::Scaled}},
       "<w>\n\t<dialog x=\"80\" y=\"200\" width=\"320\" height=\"300\">\n"
       "\t\t<title x=\"16\" y=\"10\" width=\"288\" height=\"30\"/>\n"
       "\t\t<ok x=\"240\" y=\"250\" width=\"64\" height=\"30\"/>\n\t</dialog>\n</w>\n"},
      {"kept, the whole subtree",
       {{"", "w/dialog", Role::Kept}},
       "<w>\n\t<dialog x=\"100\" y=\"200\" width=\"400\" height=\"300\">\n"
       "\t\t<title x=\"20\" y=\"10\" width=\"360\" height=\"30\"/>\n"
       "\t\t<ok x=\"300\" y=\"250\" width=\"80\" height=\"30\"/>\n\t</dialog>\n</w>\n"},
      // A deeper anchor wins there: the button kept, or from the right, 1024 − (1024 − 300) / 1.25 = 444.8.
      {"centre, the button kept",
       {{"", "w/dialog", Role::Centre}, {"", "w/dialog/ok", Role::Kept}},
       "<w>\n\t<dialog x=\"182\" y=\"200\" width=\"320\" height=\"300\">\n"
       "\t\t<title x=\"16\" y=\"10\" width=\"288\" height=\"30\"/>\n"
       "\t\t<ok x=\"300\" y=\"250\" width=\"80\" height=\"30\"/>\n\t</dialog>\n</w>\n"},
      {"centre, the button from the right",
       {{"", "w/dialog", Role::Centre}, {"", "w/dialog/ok", Role::Right}},
       "<w>\n\t<dialog x=\"182\" y=\"200\" width=\"320\" height=\"300\">\n"
       "\t\t<title x=\"16\" y=\"10\" width=\"288\" height=\"30\"/>\n"
       "\t\t<ok x=\"445\" y=\"250\" width=\"64\" height=\"30\"/>\n\t</dialog>\n</w>\n"},
      // fixtures/anchors/wrapped.xml: a full-screen wrapper, whose children the rules place on the canvas
      // (the panel from the right: 1024 − 324 / 1.25 = 764.8), centred as a whole: its 0 moves to
      // 511 − 511 / 1.25 = 102.2, its width 1024 / 1.25 = 819.2, the panel's offset 700 / 1.25 = 560.
      {"no anchor, a wrapper",
       {},
       "<w>\n\t<main x=\"0\" y=\"0\" width=\"1024\" height=\"768\">\n"
       "\t\t<panel x=\"765\" y=\"100\" width=\"160\" height=\"50\"/>\n\t</main>\n</w>\n",
       "anchors/wrapped.xml"},
      {"centre, a wrapper",
       {{"", "w/main", Role::Centre}},
       "<w>\n\t<main x=\"102\" y=\"0\" width=\"819\" height=\"768\">\n"
       "\t\t<panel x=\"560\" y=\"100\" width=\"160\" height=\"50\"/>\n\t</main>\n</w>\n",
       "anchors/wrapped.xml"},
  };
  for (const Row& row : rows) {
    const std::string input = ReadWholeFile(kFixtures / row.fixture);
    Settings settings = To(1280, 768, Kind::XofY);
    settings.overrides = row.overrides;
    Adapter adapter(settings);
    const FileResult& result = adapter.Adapt("ui/group.xml", input);
    ASSERT_TRUE(result.Accepted()) << row.what;
    EXPECT_EQ(result.Output(), row.output) << row.what;
    EXPECT_TRUE(adapter.Unapplied().empty()) << row.what;
  }
}

// What a child of a placed element says of itself: an offset, scaled because
// it is nested, not a role of the user's.
TEST(Anchors, ChildrenOfAPlacedElementSayTheyAreNested) {
  Settings settings = To(1280, 768, Kind::XofY);
  settings.overrides = {{"", "w/dialog", Role::Centre}};
  Adapter adapter(settings);
  const std::string input = ReadWholeFile(kFixtures / "anchors/group.xml");
  const FileResult& result = adapter.Adapt("ui/group.xml", input);
  for (const Value& v : result.Values()) {
    if (v.attribute != Attribute::X) continue;
    const bool dialog = result.PathOf(v) == "w/dialog";
    EXPECT_EQ(v.role, dialog ? Role::Centre : Role::Scaled) << result.PathOf(v);
    EXPECT_EQ(v.rule, dialog ? Rule::Given : Rule::Nested) << result.PathOf(v);
  }
}

// A full-screen picture (a wrapper holding only a <texture>) is centred; the
// game reads its absent x as 0, so the x its anchor gives that 0 is written
// in after the element's name. From 1024 × 768: at 2560 × 1080, kx = 2.500,
// ky = 1.406; at 1280 × 768, kx = 1.250, ky = 1.000; centres 511 and 383.
TEST(Insertions, AnAbsentPositionThatItsAnchorMovesIsWrittenIn) {
  struct Row {
    const char* what;
    Settings settings;
    const char* input;
    const char* output;
  };
  Settings stretched = To(2560, 1080, Kind::XofY);
  stretched.stretch = true;
  const Row rows[] = {
      // x(y): 511 − (511 / 2.5) × 1.406 = 223.61; width 410 (1024 / 2.5 shown) × 1.406 = 576.46.
      {"x(y), 21:9", To(2560, 1080, Kind::XofY), "<w>\n <auto_static width=\"1024\" height=\"768\"><texture>bg</texture></auto_static>\n</w>\n",
       "<w>\n <auto_static x=\"224\" width=\"576\" height=\"768\"><texture>bg</texture></auto_static>\n</w>\n"},
      // 511 − 511 / 1.25 = 102.2 (the makers wrote 102); 1024 / 1.25 = 819.2.
      {"x(y), 5:3", To(1280, 768, Kind::XofY), "<w>\n <auto_static width=\"1024\" height=\"768\"><texture>bg</texture></auto_static>\n</w>\n",
       "<w>\n <auto_static x=\"102\" width=\"819\" height=\"768\"><texture>bg</texture></auto_static>\n</w>\n"},
      // xy: x 511 − 511 / 2.5 = 306.6, y 383 − 383 / 1.406 = 110.6, in the order x, y.
      {"xy, both", To(2560, 1080, Kind::XY), "<w>\n <auto_static width=\"1024\" height=\"768\"><texture>bg</texture></auto_static>\n</w>\n",
       "<w>\n <auto_static x=\"307\" y=\"111\" width=\"410\" height=\"546\"><texture>bg</texture></auto_static>\n</w>\n"},
      // y is there: only x is written in.
      {"xy, y present", To(2560, 1080, Kind::XY), "<w>\n <auto_static y=\"0\" width=\"1024\" height=\"768\"><texture>bg</texture></auto_static>\n</w>\n",
       "<w>\n <auto_static x=\"307\" y=\"111\" width=\"410\" height=\"546\"><texture>bg</texture></auto_static>\n</w>\n"},
      // A written 0 moves to the same place.
      {"x present", To(2560, 1080, Kind::XofY), "<w>\n <auto_static x=\"0\" width=\"1024\" height=\"768\"><texture>bg</texture></auto_static>\n</w>\n",
       "<w>\n <auto_static x=\"224\" width=\"576\" height=\"768\"><texture>bg</texture></auto_static>\n</w>\n"},
      // Both insertions on one element, each at its place.
      {"with stretch", stretched, "<w>\n <auto_static width=\"1024\" height=\"768\"><texture>bg</texture></auto_static>\n</w>\n",
       "<w>\n <auto_static x=\"224\" width=\"576\" height=\"768\" stretch=\"1\"><texture>bg</texture></auto_static>\n</w>\n"},
      // From the left, an absent 0 stays 0: nothing is written in.
      {"not moved", To(2560, 1080, Kind::XofY), "<w>\n <bar y=\"10\" width=\"200\" height=\"20\"/>\n</w>\n",
       "<w>\n <bar y=\"10\" width=\"112\" height=\"20\"/>\n</w>\n"},
  };
  for (const Row& row : rows) {
    Adapter adapter(row.settings);
    const FileResult& result = adapter.Adapt("ui/picture.xml", row.input);
    ASSERT_TRUE(result.Accepted()) << row.what << ": " << result.error->message;
    EXPECT_EQ(result.Output(), row.output) << row.what;
  }
}

TEST(Insertions, TheRowSaysThePositionWasInserted) {
  Adapter adapter(To(2560, 1080, Kind::XofY));
  const std::string input = "<w>\n <auto_static width=\"1024\" height=\"768\"><texture>bg</texture></auto_static>\n</w>\n";
  const FileResult& result = adapter.Adapt("ui/picture.xml", input);
  ASSERT_TRUE(result.Accepted());
  ASSERT_FALSE(result.Values().empty());
  const Value& x = result.Values()[0];
  EXPECT_EQ(result.PathOf(x), "w/auto_static");
  EXPECT_EQ(x.attribute, Attribute::X);
  EXPECT_EQ(x.role, Role::Centre);
  EXPECT_EQ(x.rule, Rule::PositionInserted);
  EXPECT_EQ(NameOf(x.rule), "position inserted");
  EXPECT_TRUE(IsInsertion(x));
  EXPECT_EQ(result.OldText(x), "");
  EXPECT_EQ(result.NewText(x), " x=\"224\"");
  EXPECT_EQ(result.NumberAfter(x), core::Number{224});
  EXPECT_EQ(x.line, 2u);
  EXPECT_EQ(result.ColumnOf(x), 14u);  // just after "<auto_static"
  EXPECT_EQ(result.Changes(), 2u);     // x written in, width scaled
}

// Where an element reaches a canvas edge, and the values that reach it, in
// the file's own names: the formula is the one a modder checks by hand.
TEST(Edges, TheEdgeAndTheValuesThatReachIt) {
  struct Case {
    Alignment alignment;
    core::Number position, size;
    std::optional<bool> far_side, beyond;  // none: reaches no edge
    const char* formula;
  } cases[] = {
      {Alignment::None, 100, 200, std::nullopt, std::nullopt, ""},
      {Alignment::None, 980, 44, true, false, "x + width = 980 + 44 = 1024"},
      {Alignment::None, 900, 200, true, true, "x + width = 900 + 200 = 1100"},
      {Alignment::None, 1030, 10, true, true, "x = 1030"},
      {Alignment::None, -5, 10, false, true, "x = -5"},
      {Alignment::Centre, 10, 80, false, true, "x - width/2 = 10 - 40 = -30"},
      {Alignment::Centre, 1000, 100, true, true, "x + width/2 = 1000 + 50 = 1050"},
      {Alignment::None, 1000.5, 23.5, true, false, "x + width = 1000.5 + 23.5 = 1024"},
  };
  for (const Case& c : cases) {
    std::optional<EdgeReach> reach = EdgeReached(SpanOf(c.alignment, c.position, c.size), 1024);
    ASSERT_EQ(reach.has_value(), c.far_side.has_value()) << c.formula;
    if (!reach) continue;
    reach->centred = c.alignment == Alignment::Centre;
    EXPECT_EQ(reach->far_side, *c.far_side) << c.formula;
    EXPECT_EQ(reach->beyond, *c.beyond) << c.formula;
    EXPECT_EQ(EdgeFormula(*reach), c.formula);
  }
  EdgeReach below = *EdgeReached(SpanOf(Alignment::None, 700, 100), 768);
  below.across = false;
  EXPECT_EQ(EdgeFormula(below), "y + height = 700 + 100 = 800");
}

}  // namespace
}  // namespace layout
