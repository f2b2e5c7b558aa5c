#include "layout/adapter.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace layout {
namespace {

Settings To(core::Number width, core::Number height, Kind kind = Kind::XY) {
  Settings settings;
  settings.to = {width, height};
  settings.kind = kind;
  return settings;
}

// "path attribute" -> "role old->new" (or "role old" when unchanged, plus the
// note's name when there is one).
std::map<std::string, std::string> Seen(const FileResult& result) {
  std::map<std::string, std::string> seen;
  for (const Value& v : result.Values()) {
    std::string what = std::string(NameOf(v.role)) + " " + std::string(result.OldText(v));
    if (v.changed) what += "->" + std::string(result.NewText(v));
    if (v.note != Note::None) what += " (" + std::string(NameOf(v.note)) + ")";
    seen[std::string(result.PathOf(v)) + " " + std::string(NameOf(v.attribute))] = what;
  }
  return seen;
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

// 1024 × 768 to 1280 × 1024: kx = 1.250, ky = 1.333, cx = 511, cy = 383.
constexpr const char* kRoles =
    "<w>\n"
    " <main x=\"0\" y=\"0\" width=\"1024\" height=\"768\">\n"   // a full-screen wrapper
    "  <frame x=\"100\" y=\"50\" width=\"300\" height=\"200\">\n"  // canvas position: 511 − 411/1.25 = 182.2
    "   <btn x=\"10\" y=\"20\" width=\"30\" height=\"40\"/>\n"    // offsets in the frame: lengths
    "   <texture x=\"1\" y=\"2\" width=\"3\" height=\"4\">t</texture>\n"
    "  </frame>\n"
    "  <list x=\"0\" y=\"0\" width=\"10\" height=\"10\"/>\n"   // a placeholder, not a wrapper
    " </main>\n"
    " <label x=\"200\" y=\"100\"><text x=\"5\" y=\"8\"/></label>\n"
    " <caption><text x=\"6\" y=\"9\"/></caption>\n"
    " <hud x=\"0\" y=\"0\" width=\"1024\" height=\"768\"><main x=\"0\" y=\"0\" width=\"1024\" height=\"768\">"
    "<icon x=\"300\" y=\"200\"/></main></hud>\n"
    "</w>\n";

TEST(Adapter, GivesEachValueItsRole) {
  Adapter adapter(To(1280, 1024));
  ExpectSeen(adapter.Adapt("roles.xml", kRoles),
             {
                 {"w/main x", "unchanged 0"},
                 {"w/main width", "unchanged 1024"},
                 {"w/main height", "unchanged 768"},
                 {"w/main/frame x", "coordinate 100->182"},
                 {"w/main/frame y", "coordinate 50->133"},  // 383 − 333/1.333 = 133.19
                 {"w/main/frame width", "length 300->240"},
                 {"w/main/frame height", "length 200->150"},  // 150.04
                 {"w/main/frame/btn x", "length 10->8"},
                 {"w/main/frame/btn y", "length 20->15"},
                 {"w/main/frame/texture x", "unchanged 1"},
                 {"w/main/frame/texture height", "unchanged 4"},
                 {"w/main/list x", "coordinate 0"},  // a zero is not converted
                 {"w/main/list width", "length 10->8"},
                 {"w/label x", "coordinate 200->262"},  // 511 − 311/1.25 = 262.2
                 {"w/label/text x", "length 5->4"},
                 {"w/caption/text y", "length 9->7"},  // 6.75
                 {"w/hud/main x", "unchanged 0"},  // wrappers in wrappers
                 {"w/hud/main/icon x", "coordinate 300->342"},
             });
}

TEST(Adapter, KindsAdaptTheirOwnAttributesByTheirColumn) {
  const char* file = "<w><a x=\"100\" y=\"100\" width=\"100\" height=\"100\"/></w>";
  struct Row {
    Kind kind;
    const char *x, *y, *width, *height;
  };
  // 1024 × 768 to 1280 × 1024, source 100: the window's start-up example.
  const Row rows[] = {
      {Kind::XY, "coordinate 100->182", "coordinate 100->171", "length 100->80", "length 100->75"},
      {Kind::XofY, "coordinate 100->73", "coordinate 100", "length 100->107", "length 100"},
      {Kind::YofX, "coordinate 100", "coordinate 100->118", "length 100", "length 100->94"},
  };
  for (const Row& row : rows) {
    Adapter adapter(To(1280, 1024, row.kind));
    ExpectSeen(adapter.Adapt("kinds.xml", file),
               {{"w/a x", row.x}, {"w/a y", row.y}, {"w/a width", row.width}, {"w/a height", row.height}});
  }
}

TEST(Adapter, OverridesGoDownToEverythingUnderTheElement) {
  Settings settings = To(1280, 1024);
  settings.overrides = {
      {"w/main/frame", Role::Unchanged},
      {"w/main/frame/btn", Role::Coordinate},  // the deepest path named wins
      {"w/label", Role::Length},
      {"w/main/list/texture", Role::Length},  // a texture changes only when named itself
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
  ExpectSeen(adapter.Adapt("overrides.xml", file),
             {
                 {"w/main/frame x", "unchanged 100"},
                 {"w/main/frame width", "unchanged 300"},
                 {"w/main/frame/other x", "unchanged 10"},
                 {"w/main/frame/btn x", "coordinate 10->110"},  // 511 − 501/1.25 = 110.2
                 {"w/main/frame/btn/inner x", "coordinate 100->182"},
                 {"w/label x", "length 200->160"},
                 {"w/label/texture x", "unchanged 7"},
                 {"w/main/list/texture width", "length 100->80"},
             });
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
  const std::string file =
      "<w>\n"
      "<a x=\"23it\" y=\"\" width=\"1e3\" height=\" \"/>\n"
      "<right x=\"980\" y=\"100\" width=\"44\" height=\"20\"/>\n"    // reaches the right edge
      "<below x=\"100\" y=\"-390\"/>\n"                             // above the canvas
      "<far x=\"1946\" y=\"740\" height=\"28\"/>\n"                 // beyond; 740 + 28 reaches the bottom
      "<inside x=\"979\" y=\"739\" width=\"44\" height=\"28\"/>\n"  // one short of both edges
      "<p x=\"1\"><child x=\"2000\"/></p>\n"                        // an offset is no canvas position
      "</w>\n";
  Adapter adapter(To(1280, 1024));
  const FileResult& result = adapter.Adapt("warnings.xml", file);
  ExpectSeen(result, {
                         {"w/a x", "coordinate 23it (not a plain number)"},
                         {"w/a y", "coordinate  (not a plain number)"},
                         {"w/a width", "length 1e3 (not a plain number)"},
                         {"w/a height", "length   (not a plain number)"},
                         {"w/right x", "coordinate 980->886 (at or beyond the canvas edge)"},
                         {"w/right y", "coordinate 100->171"},
                         {"w/below y", "coordinate -390->-197 (at or beyond the canvas edge)"},
                         {"w/far x", "coordinate 1946->1659 (at or beyond the canvas edge)"},
                         {"w/far y", "coordinate 740->651 (at or beyond the canvas edge)"},
                         {"w/inside x", "coordinate 979->885"},
                         {"w/inside y", "coordinate 739->650"},
                         {"w/p/child x", "length 2000->1600"},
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
  const std::string overflowed = "length " + huge + " (overflow)";
  ExpectSeen(result, {{"w/a width", overflowed.c_str()}, {"w/a height", "length 100->75"}});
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
