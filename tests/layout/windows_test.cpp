#include "layout/adapter.h"
#include "layout/composition.h"
#include "layout/file_io.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>

#include "seen_values.h"

namespace layout {
namespace {

Settings To(core::Number width, core::Number height) {
  Settings settings;
  settings.to = {width, height};
  settings.kind = Kind::XofY;
  return settings;
}

std::string SeenOf(const FileResult& result, const std::string& key) {
  const std::map<std::string, std::string> seen = Seen(result);
  const auto it = seen.find(key);
  return it == seen.end() ? "(none)" : it->second;
}

// windows/inventory.xml: an inventory in two panels that fill the screen (the seam between them 10
// wide), things on each, a frame on the left panel with a button on it, a
// hint window that the game places itself at 0, and a drop area at 0 across
// the seam. 1024 × 768 to 1280 × 768:
// a length / 1.25, centred 511 − (511 − x) / 1.25.
std::string Inventory() { return ReadWholeFile(LAYOUT_FIXTURES "/windows/inventory.xml"); }

TEST(Windows, PanelsThatFillTheScreenAreCentredAsOnePictureAndWhatLiesOnThemGoesAlong) {
  const std::string inventory = Inventory();
  Adapter adapter(To(1280, 768));
  const FileResult& result = adapter.Adapt("inventory.xml", inventory);
  ASSERT_TRUE(result.Accepted());
  const struct {
    const char* key;
    const char* seen;
  } kRows[] = {
      // Each panel would go its own way by where it lies: left and centred.
      {"w/left_back x", "centre (full-screen panels) 0->102"},  // its 0 moves, as a full-screen picture's
      {"w/left_back width", "scaled (full-screen panels) 390->312"},
      {"w/main/back x", "centre (full-screen panels) 400->422"},
      // By where they lie: left, right; on a panel, centred with it.
      {"w/bag x", "centre (with its window) 20->118"},
      {"w/trade x", "centre (with its window) 700->662"},
      // On the smallest picture that holds it: the frame, itself with its panel.
      {"w/frame x", "centre (with its window) 100->182"},
      {"w/ok x", "centre (with its window) 110->190"},
      // Drawn before any picture, it lies on none: by where it lies.
      {"w/main x", "kept (full screen) 0"},
      // A 0 stays, and its panel moves from under it: flagged.
      {"w/hint x", "centre (zero stays) 0 (leaves its window)"},
      {"w/tip x", "centre (with its window) 500->502"},
      // On no one panel: on both together.
      {"w/drop x", "centre (zero stays) 0 (leaves its window)"},
  };
  for (const auto& row : kRows) EXPECT_EQ(SeenOf(result, row.key), row.seen) << row.key;

  ASSERT_EQ(result.tears.size(), 2u);
  const Value& hint_x = result.values[result.tears[0].value];
  const Tear* tear = result.TearOf(hint_x);
  ASSERT_NE(tear, nullptr);
  EXPECT_EQ(result.PathOf(hint_x), "w/hint");
  EXPECT_EQ(result.PathOfElement(tear->other), "w/left_back");
  EXPECT_FALSE(tear->band);
  EXPECT_FALSE(tear->panels);
  EXPECT_TRUE(tear->across);
  EXPECT_EQ(tear->becomes.start, 0);
  EXPECT_EQ(tear->becomes.size, 160);
  EXPECT_EQ(tear->other_becomes.start, 102);  // as written

  const Tear& drop = result.tears[1];
  EXPECT_EQ(result.PathOfElement(drop.element), "w/drop");
  EXPECT_TRUE(drop.panels);
  EXPECT_EQ(result.PathOfElement(drop.other), "w/left_back");  // the first panel names them
  EXPECT_EQ(drop.other_becomes.start, 102);
  EXPECT_EQ(drop.other_becomes.End(), 921);  // 422 + 499
}

TEST(Windows, AWindowTakenApartByTheUsersAnchorsIsFlaggedNamingBoth) {
  Settings settings = To(1280, 768);
  settings.overrides = {{"", "w/left_back", Role::Left}, {"", "w/main/back", Role::Right}, {"", "w/trade", Role::Left}};
  const std::string inventory = Inventory();
  Adapter adapter(settings);
  const FileResult& result = adapter.Adapt("inventory.xml", inventory);
  ASSERT_TRUE(result.Accepted());
  std::map<std::string, const Tear*> flagged;  // "element attribute" -> its tear
  for (const Value& v : result.Values())
    if (v.note == Note::Torn) flagged[std::string(result.PathOf(v)) + " " + std::string(NameOf(v.attribute))] = result.TearOf(v);

  // Panels sent apart: 0..312 and 525..1024 (as written) leave a band between them.
  ASSERT_TRUE(flagged.count("w/main/back x"));
  const Tear& band = *flagged["w/main/back x"];
  EXPECT_TRUE(band.band);
  EXPECT_EQ(result.PathOfElement(band.other), "w/left_back");
  EXPECT_EQ(band.other_becomes.End(), 312);
  EXPECT_EQ(band.becomes.start, 525);
  // Given left on the panel given right, the trade window still lies on it
  // (560..800 in 525..1024). The bag goes with the left panel.
  EXPECT_FALSE(flagged.count("w/trade x"));
  EXPECT_FALSE(flagged.count("w/bag x"));
  EXPECT_EQ(SeenOf(result, "w/bag x"), "left (with its window) 20->16");
}

// The makers centred a window (511 − 311 × 0.8 = 262.2) and scaled a part on
// it from the left (250 × 0.8), off the window's left edge.
const StockMatch kTornPair{
    "<w><wnd x=\"200\" y=\"100\" width=\"600\" height=\"500\"><texture>t</texture></wnd>"
    "<part x=\"250\" y=\"150\" width=\"100\" height=\"50\"/><note x=\"700\" y=\"150\" width=\"50\" height=\"50\"/></w>",
    "<w><wnd x=\"262\" y=\"100\" width=\"480\" height=\"500\"><texture>t</texture></wnd>"
    "<part x=\"200\" y=\"150\" width=\"80\" height=\"50\"/><note x=\"663\" y=\"150\" width=\"40\" height=\"50\"/></w>"};

TEST(Windows, PartsTakeTheAnchorLearnedForTheirWindowAtAnotherShape) {
  const std::string mod(kTornPair.base);
  // At the makers' own shape their values are taken as they are, and their
  // tear is flagged: 200..280 against the window's 262..742.
  Adapter own(To(1280, 768));
  const FileResult& as_made = own.Adapt("ui/wnd.xml", mod, &kTornPair);
  EXPECT_EQ(SeenOf(as_made, "w/part x"), "scaled (stock value) 250->200 (leaves its window)");
  EXPECT_EQ(as_made.tears.size(), 1u);
  // At 1920 × 768 (a length / 1.875) the part would go to 133, off the
  // window at 345: it goes with the window, centred.
  Adapter wide(To(1920, 768));
  const FileResult& result = wide.Adapt("ui/wnd.xml", mod, &kTornPair);
  EXPECT_EQ(SeenOf(result, "w/wnd x"), "centre (stock change) 200->345");
  EXPECT_EQ(SeenOf(result, "w/part x"), "centre (with its window) 250->372");
  EXPECT_EQ(SeenOf(result, "w/note x"), "centre (stock change) 700->612");
  EXPECT_TRUE(result.tears.empty());
}

// The makers centred the screen's picture (0 → 102.2, the full-screen rule's
// own anchor) and scaled a panel on it from the left.
const StockMatch kScreenPair{
    "<w><bg x=\"0\" y=\"0\" width=\"1024\" height=\"768\"><texture>t</texture></bg>"
    "<panel x=\"100\" y=\"100\" width=\"300\" height=\"500\"/></w>",
    "<w><bg x=\"102\" y=\"0\" width=\"819\" height=\"768\"><texture>t</texture></bg>"
    "<panel x=\"80\" y=\"100\" width=\"240\" height=\"500\"/></w>"};

TEST(Windows, TheScreensPictureKeepsItsPartsOnlyWhereTheMakersAnchorsAreCarriedToAnotherShape) {
  const std::string mod(kScreenPair.base);
  // The rules anchor what lies on the screen's picture by where it lies.
  Adapter rules(To(1920, 768));
  EXPECT_EQ(SeenOf(rules.Adapt("ui/screen.xml", mod), "w/panel x"), "left (by position) 100->53");
  // At another shape than the makers', the panel stays on their picture.
  Adapter wide(To(1920, 768));
  const FileResult& result = wide.Adapt("ui/screen.xml", mod, &kScreenPair);
  // The makers moved the picture's 0: it moves, 511 − 511 / 1.875 = 238.47.
  EXPECT_EQ(SeenOf(result, "w/bg x"), "centre (stock change) 0->238");
  EXPECT_EQ(SeenOf(result, "w/panel x"), "centre (with its window) 100->292");  // 511 − 411 / 1.875
}

TEST(Windows, AnElementLiesOnAPictureDrawnBeforeItThatHoldsItsBox) {
  // The list: one picture, a smaller one inside it drawn later, a box partly
  // outside, an element drawn before the pictures, a full-screen picture.
  const std::string file =
      "<w>\n"
      " <early x=\"120\" y=\"120\" width=\"20\" height=\"20\"/>\n"
      " <screen x=\"0\" y=\"0\" width=\"1024\" height=\"768\"><texture>bg</texture></screen>\n"
      " <wnd x=\"100\" y=\"100\" width=\"400\" height=\"300\"><texture>w</texture></wnd>\n"
      " <inner x=\"150\" y=\"150\" width=\"100\" height=\"100\"><texture>i</texture></inner>\n"
      " <on_inner x=\"160\" y=\"160\" width=\"10\" height=\"10\"/>\n"
      " <on_wnd x=\"300\" y=\"300\" width=\"50\" height=\"50\"/>\n"
      " <edge x=\"97\" y=\"100\" width=\"50\" height=\"50\"/>\n"
      " <out x=\"450\" y=\"100\" width=\"100\" height=\"50\"/>\n"
      " <nested x=\"600\" y=\"100\" width=\"100\" height=\"100\"><kid x=\"1\" y=\"1\" width=\"1\" height=\"1\"/></nested>\n"
      "</w>\n";
  ElementTree tree;
  ASSERT_FALSE(tree.Build(file));
  const Settings settings = To(1280, 768);
  std::vector<Box> boxes;
  BoxesOf(tree, settings, boxes);
  std::vector<bool> on_canvas(tree.Elements().size(), true);
  on_canvas.back() = false;  // kid: an offset inside nested
  Windows windows;
  FindWindows(tree, boxes, on_canvas, settings.from, windows);
  std::map<std::string, std::string> lies_on;
  for (std::size_t i = 0; i < tree.Elements().size(); ++i) {
    const std::uint32_t b = windows.background[i];
    lies_on[std::string(tree.PathOf(tree.Elements()[i]))] =
        b == Element::kNone ? "" : std::string(tree.PathOf(tree.Elements()[b]));
  }
  EXPECT_EQ(lies_on["w/early"], "");         // drawn before any picture
  EXPECT_EQ(lies_on["w/wnd"], "");           // the full-screen picture is no window
  EXPECT_EQ(lies_on["w/inner"], "w/wnd");
  EXPECT_EQ(lies_on["w/on_inner"], "w/inner");  // the smallest that holds it
  EXPECT_EQ(lies_on["w/on_wnd"], "w/wnd");
  EXPECT_EQ(lies_on["w/edge"], "w/wnd");     // 3 out: within the picture's border
  EXPECT_EQ(lies_on["w/out"], "");           // 50 out
  EXPECT_EQ(lies_on["w/nested/kid"], "");
  EXPECT_TRUE(windows.panels.empty());
}

TEST(Windows, PanelsFillTheScreenFromEdgeToEdgeEachAQuarterWideOrMore) {
  const struct {
    const char* name;
    const char* pictures;  // x, width of each, full height
    bool panels;
  } kCases[] = {
      {"two halves, a seam of 16", "0 500 516 508", true},
      {"a seam of 17", "0 500 517 507", false},
      {"overlapping", "0 600 400 624", true},
      {"not to the right edge", "0 500 500 500", false},
      {"a narrow strip at the edge", "0 104 104 920", false},
      {"one picture alone", "10 1000", false},
  };
  for (const auto& c : kCases) {
    std::string file = "<w>";
    std::istringstream in(c.pictures);
    for (int x, width; in >> x >> width;)
      file += "<p x=\"" + std::to_string(x) + "\" y=\"0\" width=\"" + std::to_string(width) +
              "\" height=\"768\"><texture>t</texture></p>";
    file += "</w>";
    ElementTree tree;
    ASSERT_FALSE(tree.Build(file));
    std::vector<Box> boxes;
    BoxesOf(tree, To(1280, 768), boxes);
    std::vector<bool> on_canvas(tree.Elements().size(), true);
    Windows windows;
    FindWindows(tree, boxes, on_canvas, {1024, 768}, windows);
    EXPECT_EQ(!windows.panels.empty(), c.panels) << c.name;
  }
}

}  // namespace
}  // namespace layout
