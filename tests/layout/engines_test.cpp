/*
 * Checks what changes with the game engine: the file it loads for a screen, the values it handles
 * itself, and how a 16:9 layout is carried on to 21:9. The engine travels in Settings, so each
 * engine gets a new Adapter, and the outcome is compared as a map from path and attribute to a
 * line of text. The ultrawide tests also pass a pair of files from which anchors are learned.
 * Tests about finding files make their own temporary folder and remove it at the end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>

#include "layout/adapter.h"
#include "layout/engine_files.h"
#include "layout/file_io.h"
#include "layout/output.h"
#include "layout/record.h"
#include "layout/run.h"
#include "layout/ultrawide.h"
#include "seen_values.h"

namespace layout {
namespace {

namespace fs = std::filesystem;

struct LoadRow {
  Engine engine;
  Resolution screen;
  ScreenFile first;
  std::optional<ScreenFile> next;  // when `first` is missing
};

TEST(Engines, EachLoadsItsOwnFileForTheScreen) {
  // The edges matter here. OGSR goes ultrawide only above 2.0, so 2000 × 1000 stays Wide while
  // 2560 × 1080 (2.37) does not, and it falls back to Wide. Anomaly switches between 1.78 and 1.85
  // and falls back straight to Base. Stock stays on Wide even at 5120 × 1440 (3.56).
  const LoadRow rows[] = {
      {Engine::Stock, {1280, 960}, ScreenFile::Base, std::nullopt},
      {Engine::Stock, {1920, 1080}, ScreenFile::Wide, ScreenFile::Base},
      {Engine::Stock, {5120, 1440}, ScreenFile::Wide, ScreenFile::Base},
      {Engine::OpenXRay, {2560, 1080}, ScreenFile::Wide, ScreenFile::Base},
      {Engine::IXRay, {2560, 1080}, ScreenFile::Wide, ScreenFile::Base},
      {Engine::OGSR, {1024, 768}, ScreenFile::Base, std::nullopt},
      {Engine::OGSR, {1920, 1080}, ScreenFile::Wide, ScreenFile::Base},
      {Engine::OGSR, {2000, 1000}, ScreenFile::Wide, ScreenFile::Base},  // 2.0 itself
      {Engine::OGSR, {2560, 1080}, ScreenFile::Ultrawide, ScreenFile::Wide},
      {Engine::OGSR, {5120, 1440}, ScreenFile::Ultrawide, ScreenFile::Wide},
      {Engine::Anomaly, {1920, 1200}, ScreenFile::Wide, ScreenFile::Base},
      {Engine::Anomaly, {1920, 1080}, ScreenFile::Wide, ScreenFile::Base},  // 1.78, just below 1.8
      {Engine::Anomaly, {1998, 1080}, ScreenFile::Ultrawide, ScreenFile::Base},  // 1.85
      {Engine::Anomaly, {2560, 1080}, ScreenFile::Ultrawide, ScreenFile::Base},  // the 4:3 file, not _16
  };
  for (const LoadRow& row : rows) {
    const std::string what = std::string(NameOf(row.engine)) + " " + ResolutionText(row.screen);
    const ScreenFile first = FileFor(row.engine, row.screen);
    EXPECT_EQ(first, row.first) << what;
    EXPECT_EQ(FallbackOf(row.engine, first), row.next) << what;
    const OutputRule rule = RuleForScreen({}, row.screen, /*own_suffix=*/false, row.engine);
    // Base rows make no claim about the suffix; for the others, output must land under the name
    // the engine opens first.
    if (row.first != ScreenFile::Base) {
      EXPECT_EQ(rule.suffix, SuffixOf(row.first)) << what;
    }
  }
}

TEST(Engines, NamesAndScreenShapes) {
  for (const Engine engine : {Engine::Stock, Engine::OpenXRay, Engine::IXRay, Engine::OGSR, Engine::Anomaly})
    EXPECT_EQ(EngineNamed(NameOf(engine)), engine);
  EXPECT_EQ(NameOf(Engine::OGSR), "ogsr");
  EXPECT_FALSE(EngineNamed("Anomaly"));
  EXPECT_EQ(Settings{}.engine, Engine::Stock);
  // Each name stands for one fixed resolution, not for the exact ratio: 21:9 gives 2560 × 1080,
  // which is 2.37 rather than 2.33.
  const std::pair<const char*, Resolution> shapes[] = {
      {"5:3", {1280, 768}}, {"16:10", {1920, 1200}}, {"16:9", {1920, 1080}}, {"21:9", {2560, 1080}},
      {"32:9", {5120, 1440}}};
  for (const auto& [name, screen] : shapes) {
    const std::optional<Resolution> named = NamedScreen(name);
    ASSERT_TRUE(named) << name;
    EXPECT_EQ(named->width, screen.width) << name;
    EXPECT_EQ(named->height, screen.height) << name;
  }
  EXPECT_FALSE(NamedScreen("16x9"));
}

TEST(Engines, TheFileLoadedWithoutAnUltrawideOneIsTheEnginesFallback) {
  const fs::path dir = fs::temp_directory_path() / "layout_engines_test";
  // Clears what an aborted run may have left; a stale b_16.xml would change the second answer
  // below.
  fs::remove_all(dir);
  fs::create_directories(dir);
  for (const char* name : {"a.xml", "a_16.xml", "b.xml"}) WriteAtomically(dir / name, "<w/>");
  // a has a _16 file, so OGSR stops there; b has none, so the search goes on to the plain name.
  // Anomaly skips a_16.xml even though it exists.
  EXPECT_EQ(LoadedWithout(Engine::OGSR, ScreenFile::Ultrawide, dir / "a.xml"), dir / "a_16.xml");
  EXPECT_EQ(LoadedWithout(Engine::OGSR, ScreenFile::Ultrawide, dir / "b.xml"), dir / "b.xml");
  EXPECT_EQ(LoadedWithout(Engine::Anomaly, ScreenFile::Ultrawide, dir / "a.xml"), dir / "a.xml");
  fs::remove_all(dir);
}


// The key is the element's path, a space and the attribute. The seen text is the anchor or "kept",
// the reason in brackets, then old->new, or one number if the value stays.
struct ReadRow {
  Engine engine;
  const char* key;
  const char* seen;
};

// What an engine places or sizes itself is kept; the others adapt it.
TEST(Engines, ValuesTheEngineReadsItselfAreKept) {
  constexpr std::string_view kFile =
      "<w>\n<scope x=\"100\" y=\"100\" width=\"300\" height=\"200\" as_is=\"1\"/>\n"
      "<icon x=\"100\" y=\"300\" width=\"80\" height=\"40\" auto_kx=\"1\"/>\n"
      "<corner x=\"900\" y=\"700\" width=\"100\" height=\"50\" alignment=\"rb\"/>\n</w>\n";
  // Going from 1024 to 1280 wide at the same height gives a factor of 0.8 across and 1 down. Left
  // positions and widths are multiplied (300 × 0.8 = 240); a right one scales its distance to the
  // right edge: 1024 − 124 × 0.8 = 924.8, written as 925.
  const ReadRow rows[] = {
      {Engine::OGSR, "w/scope width", "kept (real pixels) 300"},
      {Engine::OGSR, "w/scope height", "kept (real pixels) 200"},
      {Engine::OGSR, "w/scope x", "left (by position) 100->80"},
      {Engine::OGSR, "w/icon width", "kept (the engine scales it) 80"},
      {Engine::OGSR, "w/corner x", "right (by position) 900->925"},
      {Engine::OpenXRay, "w/corner x", "kept (the engine aligns it) 900"},
      {Engine::OpenXRay, "w/corner y", "kept (the engine aligns it) 700"},
      {Engine::OpenXRay, "w/corner width", "scaled (by position) 100->80"},
      {Engine::OpenXRay, "w/scope width", "scaled (by position) 300->240"},
      {Engine::OpenXRay, "w/icon width", "scaled (by position) 80->64"},
      {Engine::Stock, "w/corner x", "right (by position) 900->925"},
      {Engine::Anomaly, "w/scope width", "scaled (by position) 300->240"},
  };
  for (const ReadRow& row : rows) {
    Settings settings;
    settings.to = {1280, 768};
    settings.kind = Kind::XY;
    settings.engine = row.engine;
    Adapter adapter(settings);
    const FileResult& result = adapter.Adapt("hud.xml", kFile);
    ASSERT_TRUE(result.Accepted());
    // A key absent from the map reads as an empty string here, so a misspelt row fails the
    // comparison instead of throwing.
    EXPECT_EQ(Seen(result)[row.key], row.seen) << NameOf(row.engine) << " " << row.key;
  }
}

TEST(Engines, AValueWithoutQuotesIsFound) {
  ElementTree tree;
  ASSERT_FALSE(tree.Build("<w>\n<a x=\"1\" y='2'/>\n</w>"));
  EXPECT_FALSE(tree.FirstUnquoted());
  constexpr std::string_view kUnquoted = "<w>\n<a x=\"1\" y=2/>\n</w>";
  ASSERT_FALSE(tree.Build(kUnquoted));
  ASSERT_TRUE(tree.FirstUnquoted());
  // The result is a byte offset into the text, at the first character of the bare value.
  EXPECT_EQ(*tree.FirstUnquoted(), kUnquoted.find("2/>"));
  EXPECT_TRUE(RefusesUnquotedValues(Engine::IXRay));
  EXPECT_FALSE(RefusesUnquotedValues(Engine::OpenXRay));
}

std::string Fixture(const char* name) { return ReadWholeFile(fs::path(LAYOUT_FIXTURES) / "ultrawide" / name); }

// Only horizontal numbers are converted: XofY leaves y and height alone. The starting screen is
// not set here; tests that start from a 16:9 file pass these settings through CarrySettings.
Settings Ultrawide(Engine engine) {
  Settings settings;
  settings.to = {2560, 1080};
  settings.kind = Kind::XofY;
  settings.engine = engine;
  return settings;
}

// The mod's NAME_16.xml carried on by the anchors its makers followed from
// NAME.xml, at 0.75 (16:9 against 64:27): y and heights as they are.
TEST(Ultrawide, NAME21IsNAME16CarriedByEachElementsAnchor) {
  const Settings carry = CarrySettings(Ultrawide(Engine::Anomaly));
  EXPECT_EQ(carry.kind, Kind::XofY);
  Adapter adapter(carry);
  const std::string base = Fixture("dialog.xml"), wide = Fixture("dialog_16.xml");
  const StockMatch pair = CarryPair(base, wide);
  const std::map<std::string, std::string> seen = Seen(adapter.Adapt("dialog_16.xml", wide, &pair));
  // "stock change" marks an anchor learned from the pair, "by position" one chosen by the rules.
  // For hand x the rules take the centre: 511 − 81 × 0.75 = 450.25, written as 450. The button's x
  // is an offset inside its panel, so it is simply multiplied: 8 × 0.75 = 6.
  const std::pair<const char*, const char*> rows[] = {
      {"w/main x", "kept (full screen) 0"},
      {"w/main width", "kept (full screen) 1024"},
      {"w/main/left_panel x", "left (stock change) 16->12"},
      {"w/main/left_panel width", "scaled (stock change) 160->120"},
      {"w/main/left_panel/btn x", "scaled (stock change) 8->6"},
      {"w/main/centre_box x", "centre (stock change) 352->392"},  // 511 − 159 × 0.75
      {"w/main/centre_box width", "scaled (stock change) 320->240"},
      {"w/main/right_panel x", "right (stock change) 848->892"},  // 1024 − 176 × 0.75
      // Placed by hand (500 → 430 fits no anchor): the rules decide.
      {"w/main/hand x", "centre (by position) 430->450"},
      {"w/main/hand y", "kept (not adapted) 690"},
      {"w/main/left_panel height", "kept (not adapted) 400"},
  };
  for (const auto& [key, expected] : rows) EXPECT_EQ(seen.at(key), expected) << key;
}

// Where NAME_16.xml kept a value (the makers let the window stretch at 16:9),
// the ultrawide file still keeps the 16:9 look: the rules move it.
TEST(Ultrawide, WhatNAME16KeptIsCarriedByTheRules) {
  constexpr std::string_view kBase = "<w>\n<box x=\"312\" width=\"400\"/>\n</w>\n";
  Adapter adapter(CarrySettings(Ultrawide(Engine::OGSR)));
  // The same text on both sides shows no move, so no anchor can be learned from the pair.
  const StockMatch pair = CarryPair(std::string(kBase), std::string(kBase));
  const std::map<std::string, std::string> seen = Seen(adapter.Adapt("box_16.xml", kBase, &pair));
  EXPECT_EQ(seen.at("w/box x"), "centre (by position) 312->362");  // 511 − 199 × 0.75 = 361.75
  EXPECT_EQ(seen.at("w/box width"), "scaled (by position) 400->300");
}

// The makers' own NAME_16.xml / NAME_21.xml pair (--like) gives their values
// where the mod left an element as theirs.
TEST(Ultrawide, LearnsFromTheMakersUltrawidePair) {
  // Between the makers' files b moved 300 -> 353, which fits the centre: 511 − 211 × 0.75 =
  // 352.75. The mod has b elsewhere, so that anchor is applied to its own 400. Its a is unchanged,
  // so the makers' 90 is taken as it is, where scaling would give 75.
  constexpr std::string_view kStock16 = "<w>\n<a x=\"100\" width=\"200\"/>\n<b x=\"300\" width=\"200\"/>\n</w>\n";
  constexpr std::string_view kStock21 = "<w>\n<a x=\"90\" width=\"150\"/>\n<b x=\"353\" width=\"150\"/>\n</w>\n";
  constexpr std::string_view kMod16 = "<w>\n<a x=\"100\" width=\"200\"/>\n<b x=\"400\" width=\"100\"/>\n</w>\n";
  Adapter adapter(CarrySettings(Ultrawide(Engine::Anomaly)));
  const StockMatch pair{std::string(kStock16), std::string(kStock21)};
  const std::map<std::string, std::string> seen = Seen(adapter.Adapt("mod_16.xml", kMod16, &pair));
  EXPECT_EQ(seen.at("w/a x"), "left (stock value) 100->90");  // their hand value
  EXPECT_EQ(seen.at("w/b x"), "centre (stock change) 400->428");  // 511 − 111 × 0.75 = 427.75
}

TEST(Ultrawide, UltrawideFilesAreNeverTakenFromAFolder) {
  const fs::path dir = fs::temp_directory_path() / "layout_ultrawide_test";
  fs::remove_all(dir);
  fs::create_directories(dir);
  for (const char* name : {"a.xml", "a_16.xml", "a_21.xml"}) WriteAtomically(dir / name, "<w/>");
  // The folder yields a.xml alone: a_16.xml and a_21.xml are passed over there. The second entry
  // comes from naming a_21.xml directly, and adapted_name marks it.
  const fs::path paths[] = {dir, dir / "a_21.xml"};
  const Sources sources = CollectSources(paths, RuleForScreen({}, {2560, 1080}, false, Engine::Anomaly));
  ASSERT_EQ(sources.files.size(), 2u);
  EXPECT_EQ(sources.files[0].file, dir / "a.xml");
  EXPECT_TRUE(sources.files[1].adapted_name);  // named alone: refused unless --from names its screen
  fs::remove_all(dir);
}

// The run warns once where the engine loads another file than the one the
// user's suffix names.
TEST(Ultrawide, WarnsWhereTheEngineLoadsAnotherFile) {
  struct Row {
    Engine engine;
    const char* suffix;
    bool warned;
  };
  // At 2560 × 1080 Anomaly loads _21 first and Stock _16, so each is warned about the other's
  // suffix. _w is neither of the two and gives no warning.
  const Row rows[] = {
      {Engine::Anomaly, "_16", true},  // it loads NAME_21.xml, else the 4:3 NAME.xml
      {Engine::Anomaly, "_21", false},
      {Engine::Stock, "_16", false},
      {Engine::Stock, "_21", true},
      {Engine::OGSR, "_w", false},  // a name of the user's own: theirs to place
  };
  for (const Row& row : rows) {
    const Settings settings = Ultrawide(row.engine);
    OutputRule rule;
    rule.suffix = row.suffix;
    const Adapter adapter(settings);
    const std::vector<Warned> warnings = SettingsWarnings(settings, adapter.conversion(), rule, true);
    const bool warned = std::any_of(warnings.begin(), warnings.end(),
                                    [](const Warned& w) { return w.what == RunWarning::EngineLoadsOther; });
    EXPECT_EQ(warned, row.warned) << NameOf(row.engine) << " " << row.suffix;
  }
}

}  // namespace
}  // namespace layout
