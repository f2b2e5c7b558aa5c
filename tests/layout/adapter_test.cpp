#include "layout/adapter.h"
#include "layout/stock_pair.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "seen_values.h"

namespace layout {
namespace {

Settings To(core::Number width, core::Number height, Kind kind = Kind::XY) {
  Settings settings;
  settings.to = {width, height};
  settings.kind = kind;
  return settings;
}


struct Expected {
  const char* key;
  const char* seen;
};

void ExpectSeen(const FileResult& result, std::initializer_list<Expected> rows) {
  ASSERT_TRUE(result.Accepted()) << result.error->message;
  const std::map<std::string, std::string> seen = Seen(result);
  for (const Expected& row : rows) {
    const auto it = seen.find(row.key);
    ASSERT_NE(it, seen.end()) << row.key;
    EXPECT_EQ(it->second, row.seen) << row.key;
  }
}

// 1024 × 768 to 1280 × 768, kind xy: kx = 1.250, ky = 1.000, cx = 511. A
// length becomes S / 1.25, a centred x 511 − (511 − S) / 1.25, an x from the
// right 1024 − (1024 − S) / 1.25; y and heights stay (ky = 1).
constexpr const char* kAnchors =
    "<w>\n"
    " <back x=\"0\" y=\"0\" width=\"1024\" height=\"768\"><texture>bg</texture></back>\n"
    " <main x=\"0\" y=\"0\" width=\"1024\" height=\"768\">\n"
    "  <left x=\"20\" y=\"100\" width=\"100\" height=\"50\"/>\n"
    "  <mid x=\"400\" y=\"100\" width=\"200\" height=\"50\"/>\n"
    "  <right x=\"900\" y=\"100\" width=\"100\" height=\"50\"/>\n"
    "  <dot x=\"700\" y=\"100\" width=\"200\" height=\"50\" alignment=\"c\"/>\n"
    " </main>\n"
    " <bar x=\"0\" y=\"700\" width=\"1024\" height=\"68\"><icon x=\"10\" y=\"5\" width=\"20\" height=\"20\"/></bar>\n"
    " <panel x=\"600\" y=\"200\" width=\"100\" height=\"100\">\n"
    "  <btn x=\"10\" y=\"10\" width=\"30\" height=\"20\"/>\n"
    "  <texture x=\"1\" y=\"2\" width=\"3\" height=\"4\">t</texture>\n"
    " </panel>\n"
    " <templates><item x=\"50\" y=\"10\" width=\"40\" height=\"40\"/></templates>\n"
    " <zero x=\"0\" y=\"300\" width=\"300\" height=\"10\"/>\n"
    " <list x=\"300\" y=\"300\" width=\"200\" height=\"100\" cell_width=\"40\" dx=\"50\" left_ident=\"5\"/>\n"
    "</w>\n";

TEST(Adapter, AnchorsEachElementByTheRules) {
  Adapter adapter(To(1280, 768));
  ExpectSeen(adapter.Adapt("anchors.xml", kAnchors),
             {
                 // A full-screen picture: centred, 511 − 511 / 1.25 = 102.2; width 819.2.
                 {"w/back x", "centre (full-screen picture) 0->102"},
                 {"w/back width", "scaled (full-screen picture) 1024->819"},
                 {"w/main x", "kept (full screen) 0"},
                 {"w/main width", "kept (full screen) 1024"},
                 // Centres 70, 500, 950: the left quarter, the middle, the right quarter.
                 {"w/main/left x", "left (by position) 20->16"},
                 {"w/main/left width", "scaled (by position) 100->80"},
                 {"w/main/mid x", "centre (by position) 400->422"},     // 511 − 111 / 1.25 = 422.2
                 {"w/main/right x", "right (by position) 900->925"},    // 1024 − 124 / 1.25 = 924.8
                 {"w/main/right y", "left (by position) 100"},          // the top quarter; ky = 1
                 {"w/main/dot x", "centre (by position) 700->662"},     // x is the centre: 511 + 189 / 1.25
                 {"w/bar x", "kept (full-width bar) 0"},
                 {"w/bar/icon x", "kept (full-width bar) 10"},
                 {"w/bar/icon width", "kept (full-width bar) 20"},
                 {"w/panel x", "centre (by position) 600->582"},        // 511 + 89 / 1.25 = 582.2
                 {"w/panel/btn x", "scaled (nested) 10->8"},
                 {"w/panel/btn width", "scaled (nested) 30->24"},
                 {"w/panel/texture x", "kept (texture) 1"},
                 {"w/templates/item x", "scaled (nested) 50->40"},      // placed by the code in its container
                 {"w/zero x", "left (zero stays) 0"},
                 {"w/list cell_width", "scaled (follows width) 40->32"},
                 {"w/list dx", "scaled (follows width) 50->40"},
             });
}

TEST(Adapter, FilesThatTheGamePlacesByCodeScaleFromTheLeft) {
  // No wrapper holds anything and an element starts within 64 of the left edge.
  const std::string file =
      "<w><back x=\"0\" y=\"0\" width=\"1024\" height=\"768\"/>"
      "<cell x=\"10\" y=\"5\" width=\"50\" height=\"50\"/><name x=\"600\" y=\"5\" width=\"100\" height=\"20\"/></w>";
  Adapter adapter(To(1280, 768));
  ExpectSeen(adapter.Adapt("cell.xml", file), {
                                                  {"w/cell x", "left (placed by code) 10->8"},
                                                  {"w/name x", "left (placed by code) 600->480"},
                                                  {"w/name width", "scaled (placed by code) 100->80"},
                                              });
  ExpectSeen(adapter.Adapt("ui/map_spots_16.xml", file), {{"w/name x", "kept (map spots) 600"}});
}

// The makers' pair: their widescreen file scales a, moves b from the right,
// centres c (512 − 112 × 0.8 = 422.4) and places d by hand; 0.8 is the factor
// most of their changed widths follow.
const StockMatch kPair{
    "<w>\n<a x=\"100\" width=\"200\"/>\n<b x=\"900\" width=\"100\"/>\n<c x=\"400\" width=\"200\"/>\n"
    "<d x=\"300\" width=\"100\"/>\n</w>\n",
    "<w>\n<a x=\"80\" width=\"160\"/>\n<b x=\"925\" width=\"80\"/>\n<c x=\"422\" width=\"160\"/>\n"
    "<d x=\"250\" width=\"90\"/>\n</w>\n"};

// A mod of it: b moved, d moved, e new.
constexpr const char* kMod =
    "<w>\n<a x=\"100\" width=\"200\"/>\n<b x=\"880\" width=\"100\"/>\n<c x=\"400\" width=\"200\"/>\n"
    "<d x=\"320\" width=\"100\"/>\n<e x=\"700\" width=\"100\"/>\n</w>\n";

TEST(Adapter, LearnsFromTheMakersPairAtTheirOwnFactor) {
  // 1280 × 768: the pair's own factor.
  Adapter adapter(To(1280, 768));
  ExpectSeen(adapter.Adapt("ui/mod.xml", kMod, &kPair),
             {
                 {"w/a x", "left (stock value) 100->80"},  // scaled, as the rules' left
                 {"w/b x", "right (stock change) 880->909"},  // 1024 − 144 / 1.25 = 908.8
                 {"w/c x", "centre (stock value) 400->422"},
                 {"w/d x", "centre (by position) 320->358"},  // no anchor fits 300 → 250: 511 − 191 / 1.25
                 {"w/d width", "scaled (stock value) 100->90"},
                 {"w/e x", "centre (by position) 700->662"},  // not in the pair: 511 + 189 / 1.25 = 662.2
             });
}

TEST(Adapter, AppliesTheMakersAnchorsAtAnotherFactor) {
  // 1920 × 768: k = 1 / 1.875, not the pair's 0.8. Each anchor the makers
  // followed is applied at the new factor.
  Adapter adapter(To(1920, 768));
  ExpectSeen(adapter.Adapt("ui/mod.xml", kMod, &kPair),
             {
                 {"w/a x", "left (stock change) 100->53"},     // 53.3
                 {"w/a width", "scaled (stock change) 200->107"},
                 {"w/b x", "right (stock change) 880->947"},   // 1024 − 144 / 1.875 = 947.2
                 {"w/c x", "centre (stock change) 400->452"},  // 511 − 111 / 1.875 = 451.8
                 {"w/d x", "centre (by position) 320->409"},   // 511 − 191 / 1.875 = 409.1
                 {"w/d width", "scaled (by position) 100->53"},
             });
}

TEST(Adapter, AddsStretchOnlyWhereAScaledElementDrawsATexture) {
  const std::string file =
      "<w>\n"
      "<a x=\"100\" width=\"200\"><texture>t</texture></a>\n"         // gets it, after its last attribute
      "<b x='100' width='200' stretch=\"0\"><texture>t</texture></b>\n"  // has its own
      "<c_frame x=\"100\" width=\"200\"><texture>t</texture></c_frame>\n"  // a frame
      "<d x=\"100\" width=\"200\"/>\n"                                  // draws no texture
      "<e x=\"0\" y=\"0\" width=\"1024\" height=\"768\"><texture>t</texture><f/></e>\n"  // kept
      "<g x=\"100\" width=\"200\" ><texture>t</texture></g>\n"         // a blank before '>' stays after it
      "</w>\n";
  Settings settings = To(1280, 768);
  settings.stretch = true;
  Adapter adapter(settings);
  const FileResult& result = adapter.Adapt("stretch.xml", file);
  ASSERT_TRUE(result.Accepted()) << result.error->message;
  EXPECT_EQ(result.Output(),
            "<w>\n"
            "<a x=\"80\" width=\"160\" stretch=\"1\"><texture>t</texture></a>\n"
            "<b x='80' width='160' stretch=\"0\"><texture>t</texture></b>\n"
            "<c_frame x=\"80\" width=\"160\"><texture>t</texture></c_frame>\n"
            "<d x=\"80\" width=\"160\"/>\n"
            "<e x=\"0\" y=\"0\" width=\"1024\" height=\"768\"><texture>t</texture><f/></e>\n"
            "<g x=\"80\" width=\"160\" stretch=\"1\" ><texture>t</texture></g>\n"
            "</w>\n");
  ExpectSeen(result, {{"w/a stretch", "scaled (stretch added) -> stretch=\"1\""}});
  EXPECT_EQ(result.Changes(), 12u);  // x and width of five elements, two insertions
  // Without the request, nothing is inserted.
  Adapter plain(To(1280, 768));
  EXPECT_EQ(plain.Adapt("stretch.xml", file).Output().find("stretch=\"1\""), std::string::npos);
}

TEST(Adapter, KindsAdaptTheirOwnAttributesByTheirColumn) {
  const char* file = "<w><a x=\"100\" y=\"100\" width=\"100\" height=\"100\"/></w>";
  Settings settings = To(1280, 1024);
  settings.overrides = {{"", "w/a", Role::Centre}};
  struct Row {
    Kind kind;
    const char *x, *y, *width, *height;
  };
  // 1024 × 768 to 1280 × 1024, source 100: the window's start-up example.
  const Row rows[] = {
      {Kind::XY, "centre (given) 100->182", "centre (given) 100->171", "scaled (given) 100->80",
       "scaled (given) 100->75"},
      {Kind::XofY, "centre (given) 100->73", "kept (not adapted) 100", "scaled (given) 100->107",
       "kept (not adapted) 100"},
      {Kind::YofX, "kept (not adapted) 100", "centre (given) 100->118", "kept (not adapted) 100",
       "scaled (given) 100->94"},
  };
  for (const Row& row : rows) {
    settings.kind = row.kind;
    Adapter adapter(settings);
    ExpectSeen(adapter.Adapt("kinds.xml", file),
               {{"w/a x", row.x}, {"w/a y", row.y}, {"w/a width", row.width}, {"w/a height", row.height}});
  }
}

// Kept and scaled go down to everything under the element; left, centre and
// right move the element as a whole, what is inside it scaled as offsets.
TEST(Adapter, OverridesKeepOrScaleTheSubtreeAndPlaceTheElementAsAWhole) {
  Settings settings = To(1280, 1024);
  settings.overrides = {
      {"", "w/main/frame", Role::Kept},
      {"", "w/main/frame/btn", Role::Centre},  // the deepest path named wins
      {"", "w/label", Role::Scaled},
      {"", "w/main/list/texture", Role::Scaled},  // a texture changes only when named itself
      {"other.xml", "w/main/list", Role::Kept},   // in another file only
      {"", "w/nothing", Role::Kept},              // matches nothing
  };
  const std::string file =
      "<w>\n <main x=\"0\" y=\"0\" width=\"1024\" height=\"768\">\n"
      "  <frame x=\"100\" y=\"50\" width=\"300\" height=\"200\">\n"
      "   <btn x=\"10\" y=\"20\"><inner x=\"100\"/></btn>\n"
      "   <other x=\"10\"/>\n"
      "  </frame>\n"
      "  <list x=\"50\"><texture width=\"100\"/></list>\n"
      " </main>\n"
      " <label x=\"200\" y=\"100\"><texture x=\"7\"/></label>\n"
      "</w>\n";
  Adapter adapter(settings);
  ExpectSeen(adapter.Adapt("ui/overrides.xml", file),
             {
                 {"w/main/frame x", "kept (given) 100"},
                 {"w/main/frame width", "kept (given) 300"},
                 {"w/main/frame/other x", "kept (given) 10"},
                 {"w/main/frame/btn x", "centre (given) 10->110"},  // 511 − 501/1.25 = 110.2
                 {"w/main/frame/btn/inner x", "scaled (nested) 100->80"},  // an offset in btn: 100 / 1.25
                 {"w/label x", "scaled (given) 200->160"},
                 {"w/label/texture x", "kept (texture) 7"},
                 {"w/main/list x", "left (by position) 50->40"},
                 {"w/main/list/texture width", "scaled (given) 100->80"},
             });
  const std::vector<Override> unapplied = adapter.Unapplied();
  ASSERT_EQ(unapplied.size(), 2u);
  EXPECT_EQ(TextOf(unapplied[0]), "other.xml:w/main/list=kept");
  EXPECT_EQ(TextOf(unapplied[1]), "w/nothing=kept");
  ExpectSeen(adapter.Adapt("mod\\other.xml", file), {{"w/main/list x", "kept (given) 50"}});
  EXPECT_EQ(adapter.Unapplied().size(), 1u);
}

TEST(Override, ReadsWhatTheCommandLineAndRolesFilesSay) {
  struct Row {
    const char* text;
    std::optional<Override> expected;
  };
  const Row rows[] = {
      {"w/main=left", Override{"", "w/main", Role::Left}},
      {"ui/a.xml:w/main=right", Override{"ui/a.xml", "w/main", Role::Right}},
      {"C:/mod/a.xml:w=centre", Override{"C:/mod/a.xml", "w", Role::Centre}},
      {"w/a=coordinate", Override{"", "w/a", Role::Centre}},  // the first release's names
      {"w/a=length", Override{"", "w/a", Role::Scaled}},
      {"w/a=unchanged", Override{"", "w/a", Role::Kept}},
      {"w/a=middle", std::nullopt},
      {"=left", std::nullopt},
      {":w=left", std::nullopt},
      {"a.xml:=left", std::nullopt},
      {"w/a", std::nullopt},
  };
  for (const Row& row : rows) {
    const std::optional<Override> got = OverrideNamed(row.text);
    ASSERT_EQ(got.has_value(), row.expected.has_value()) << row.text;
    if (!got) continue;
    EXPECT_EQ(got->file, row.expected->file) << row.text;
    EXPECT_EQ(got->path, row.expected->path) << row.text;
    EXPECT_EQ(got->role, row.expected->role) << row.text;
  }
}

TEST(Adapter, TextureDescriptionsStayAsTheyAre) {
  const std::string descr =
      "<w><file name=\"ui\\ui_common\">\n"
      "<texture id=\"ui_button\" x=\"0\" y=\"0\" width=\"321\" height=\"30\"/>\n"
      "</file></w>\n";
  const std::string layout = "<w><a x=\"100\" width=\"100\"/></w>";
  struct Row {
    const char* name;
    std::string bytes;
    bool descriptions;
  };
  const Row rows[] = {
      {"gamedata/configs/ui/textures_descr/ui_common.xml", layout, true},
      {"ui\\textures_descr\\ui_common.xml", layout, true},
      {"ui/icons.xml", descr, true},  // its <texture> entries carry an id
      {"ui/my_textures_descr/a.xml", layout, false},
      {"ui/textures_descr.xml", layout, false},
  };
  for (const Row& row : rows) {
    Adapter adapter(To(1280, 1024));
    const FileResult& result = adapter.Adapt(row.name, row.bytes);
    ASSERT_TRUE(result.Accepted()) << row.name;
    EXPECT_EQ(result.texture_descriptions, row.descriptions) << row.name;
    EXPECT_EQ(result.Changes() == 0, row.descriptions) << row.name;
    if (row.descriptions) {
      EXPECT_EQ(result.Output(), row.bytes) << row.name;
    }
  }
}

TEST(Adapter, WarnsAboutValuesItLeavesAndEdgesItReaches) {
  // 1280 × 1024: kx = 1.250, ky = 1.333. From the right: 1024 − (1024 − x) / 1.25;
  // from the bottom: 768 − (768 − y) / 1.333.
  const std::string file =
      "<w>\n"
      "<a x=\"23it\" y=\"\" width=\"1e3\" height=\" \"/>\n"
      "<right x=\"980\" y=\"100\" width=\"44\" height=\"20\"/>\n"    // reaches the right edge
      "<below x=\"100\" y=\"-390\"/>\n"                             // above the canvas
      "<far x=\"1946\" y=\"740\" height=\"28\"/>\n"                 // beyond; 740 + 28 reaches the bottom
      "<inside x=\"979\" y=\"739\" width=\"44\" height=\"28\"/>\n"  // one short of both edges
      "<p x=\"300\"><child x=\"2000\"/></p>\n"                      // an offset is no canvas position
      "</w>\n";
  Adapter adapter(To(1280, 1024));
  const FileResult& result = adapter.Adapt("warnings.xml", file);
  ExpectSeen(result, {
                         {"w/a x", "left (by position) 23it (not a plain number)"},
                         {"w/a y", "left (by position)  (not a plain number)"},
                         {"w/a width", "scaled (by position) 1e3 (not a plain number)"},
                         {"w/a height", "scaled (by position)   (not a plain number)"},
                         {"w/right x", "right (by position) 980->989 (at or beyond the canvas edge)"},  // 988.8
                         {"w/right y", "left (by position) 100->75"},  // 75.02
                         {"w/below y", "left (by position) -390->-293 (at or beyond the canvas edge)"},
                         {"w/far x", "right (by position) 1946->1762 (at or beyond the canvas edge)"},  // 1761.6
                         {"w/far y", "right (by position) 740->747 (at or beyond the canvas edge)"},  // 746.99
                         {"w/inside x", "right (by position) 979->988"},  // 1024 − 36
                         {"w/inside y", "right (by position) 739->746"},  // 746.24
                         {"w/p x", "centre (by position) 300->342"},  // 511 − 211 / 1.25 = 342.2
                         {"w/p/child x", "scaled (nested) 2000->1600"},
                     });
  EXPECT_EQ(result.Warnings(), 8u);
  EXPECT_EQ(result.Errors(), 0u);
}

TEST(Adapter, AnOverflowIsAnErrorForThatValueOnly) {
  // A width factor of 1e-4000 (exact): 1e933 / 1e-4000 lies beyond the
  // extended range, which ends near 1.19e4932.
  Settings settings;
  settings.from = {1e4000L, 768};
  settings.to = {1, 1024};
  settings.exact_factors = true;
  const std::string huge = "1" + std::string(933, '0');
  const std::string file = "<w><a width=\"" + huge + "\" height=\"100\"/></w>";
  Adapter adapter(settings);
  const FileResult& result = adapter.Adapt("overflow.xml", file);
  const std::string overflowed = "scaled (by position) " + huge + " (overflow)";
  ExpectSeen(result, {{"w/a width", overflowed.c_str()}, {"w/a height", "scaled (by position) 100->75"}});
  EXPECT_EQ(result.Errors(), 1u);
}

TEST(Adapter, RefusesALineTheGameCannotRead) {
  // 1280 × 1024 to 1024 × 768: a width of 99 becomes 124, one byte longer.
  Settings settings;
  settings.from = {1280, 1024};
  settings.to = {1024, 768};
  const std::string head = "<w>\n<a width=\"99\" t=\"";
  const std::string tail = "\"/>";
  const auto file_with_line = [&](std::size_t length) {
    return head + std::string(length - (head.size() - 4) - tail.size(), 'a') + tail + "\n</w>\n";
  };
  Adapter adapter(settings);
  const FileResult& fits = adapter.Adapt("fits.xml", file_with_line(4094));
  ASSERT_TRUE(fits.Accepted());
  EXPECT_EQ(fits.Changes(), 1u);
  const FileResult& grows = adapter.Adapt("grows.xml", file_with_line(4095));
  ASSERT_FALSE(grows.Accepted());
  EXPECT_EQ(grows.error->line, 2u);
  EXPECT_TRUE(grows.Values().empty());
  EXPECT_TRUE(grows.Output().empty());
}

TEST(Adapter, RefusedFilesGiveTheirLine) {
  Adapter adapter(To(1280, 1024));
  const FileResult& result = adapter.Adapt("bad.xml", "<w>\n<a x=\"1\" x=\"2\"/>\n</w>\n");
  ASSERT_FALSE(result.Accepted());
  EXPECT_EQ(result.error->line, 2u);
  EXPECT_EQ(result.Errors(), 1u);
  // The next file starts afresh.
  EXPECT_TRUE(adapter.Adapt("good.xml", "<w><a x=\"1\"/></w>").Accepted());
}

TEST(Adapter, GivesLineAndColumnOfEachNumber) {
  Adapter adapter(To(1280, 1024));
  const FileResult& result = adapter.Adapt("where.xml", "<w>\r\n<a\r\n  x=\" 100\"\ty='50'/></w>");
  ASSERT_EQ(result.Values().size(), 2u);
  EXPECT_EQ(result.Values()[0].line, 3u);
  EXPECT_EQ(result.ColumnOf(result.Values()[0]), 7u);  // after the blank inside the quotes
  EXPECT_EQ(result.Values()[1].line, 3u);
  EXPECT_EQ(result.ColumnOf(result.Values()[1]), 15u);
}

TEST(Settings, ProblemsAreNamed) {
  EXPECT_EQ(ProblemWith(To(1280, 1024)), "");
  EXPECT_NE(ProblemWith(To(0, 1024)), "");
  Settings tiny = To(1, 1024);
  tiny.from = {4000, 768};  // 1 / 4000 is shown as 0.000
  EXPECT_NE(ProblemWith(tiny).find("width factor"), std::string::npos);
  tiny.exact_factors = true;  // the plain quotient is not zero
  EXPECT_EQ(ProblemWith(tiny), "");
  EXPECT_THROW(Adapter(To(1280, 0)), std::invalid_argument);
}

}  // namespace
}  // namespace layout
