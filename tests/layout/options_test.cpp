/*
 * Checks how a list of arguments becomes either settings, a request for help or for the version,
 * or a message saying what is wrong. ParseOptions returns these as one variant, so tests that look
 * inside first assert which alternative it holds, as std::get throws on another. Arguments are
 * passed as views, so their text has to live through the call. Anchors are tried both as --role
 * arguments and as lines of a roles file, and both end in the same list of overrides.
 */
#include "adapt/options.h"

#include <gtest/gtest.h>

#include "layout/file_io.h"

#include <string>
#include <vector>

namespace adapt {
namespace {

// Lets a test write its arguments as a braced list. The vector is gone on return, but the views in
// it point at literals, which last as long as the program.
Parsed Parse(std::vector<std::string_view> arguments) { return ParseOptions(arguments); }

TEST(Options, DefaultsAndValues) {
  const Parsed parsed = Parse({"--to", "1280x1024", "ui"});
  ASSERT_TRUE(std::holds_alternative<Options>(parsed));
  const Options& o = std::get<Options>(parsed);
  EXPECT_EQ(o.settings.from.width, 1024);
  EXPECT_EQ(o.settings.from.height, 768);
  EXPECT_EQ(o.settings.to.width, 1280);
  EXPECT_EQ(o.settings.to.height, 1024);
  EXPECT_EQ(o.settings.kind, layout::Kind::XofY);  // the canvas is 768 high at every resolution
  EXPECT_FALSE(o.settings.exact_factors);
  EXPECT_EQ(o.settings.engine, layout::Engine::Stock);
  EXPECT_EQ(o.output.destination, layout::Destination::Suffix);
  EXPECT_EQ(o.output.suffix, "_16");
  // from_given and suffix_given stay false here although both settings have values: they tell a
  // default from a value that was typed.
  EXPECT_FALSE(o.output.overwrite || o.dry_run || o.report || o.from_given || o.suffix_given || o.picture);
  EXPECT_EQ(o.paths, std::vector<std::filesystem::path>{"ui"});

  // Mixes the two ways to give a value, "--from=1280x1024" and "--to 1024X768", the second with a
  // capital X. After "--" nothing is an option any more, so "--odd.xml" is taken as a path.
  const Parsed full = Parse({"--from=1280x1024", "--to", "1024X768", "--kind", "xy", "--exact-factors", "--out",
                             "wide", "--suffix", "_w", "--overwrite", "--dry-run", "--role", "w/main=length",
                             "--role=ui/a.xml:w/a/b=right", "--like", "stock", "--report", "r.csv",
                             "--picture=pics", "--engine", "anomaly", "a.xml", "--", "--odd.xml"});
  ASSERT_TRUE(std::holds_alternative<Options>(full));
  const Options& f = std::get<Options>(full);
  EXPECT_EQ(f.settings.from.width, 1280);
  EXPECT_EQ(f.settings.to.height, 768);
  EXPECT_EQ(f.settings.kind, layout::Kind::XY);
  EXPECT_TRUE(f.settings.exact_factors && f.output.overwrite && f.dry_run && f.from_given && f.suffix_given);
  EXPECT_EQ(f.output.destination, layout::Destination::Folder);
  // The suffix is kept with --out as well; only --in-place refuses one, as the bad rows below
  // show.
  EXPECT_EQ(f.output.suffix, "_w");
  EXPECT_EQ(f.output.folder, "wide");
  ASSERT_EQ(f.settings.overrides.size(), 2u);
  EXPECT_EQ(f.settings.overrides[0].path, "w/main");
  // The word "length" on the command line stands for Role::Scaled.
  EXPECT_EQ(f.settings.overrides[0].role, layout::Role::Scaled);
  // The text before the colon is the file the anchor is for, and the text between the colon and
  // "=" is the element's path.
  EXPECT_EQ(f.settings.overrides[1].file, "ui/a.xml");
  EXPECT_EQ(f.settings.overrides[1].path, "w/a/b");
  EXPECT_EQ(f.settings.overrides[1].role, layout::Role::Right);
  EXPECT_EQ(f.like, std::filesystem::path("stock"));
  EXPECT_EQ(f.report, std::filesystem::path("r.csv"));
  EXPECT_EQ(f.picture, std::filesystem::path("pics"));
  EXPECT_EQ(f.settings.engine, layout::Engine::Anomaly);
  EXPECT_EQ(f.paths, (std::vector<std::filesystem::path>{"a.xml", "--odd.xml"}));
}

// A shape stands for a screen of that shape: only the shape counts.
TEST(Options, TheNewScreenMayBeAShape) {
  // The screen is looked up and not worked out from the ratio: 21 / 9 = 2.333, but 2560 / 1080 =
  // 2.370.
  const std::pair<std::string_view, layout::Resolution> rows[] = {
      {"21:9", {2560, 1080}}, {"32:9", {5120, 1440}}, {"16:10", {1920, 1200}}};
  for (const auto& [shape, screen] : rows) {
    const Parsed parsed = Parse({"--to", shape, "ui"});
    ASSERT_TRUE(std::holds_alternative<Options>(parsed)) << shape;
    EXPECT_EQ(std::get<Options>(parsed).settings.to.width, screen.width) << shape;
    EXPECT_EQ(std::get<Options>(parsed).settings.to.height, screen.height) << shape;
  }
}

TEST(Options, HelpAndVersion) {
  EXPECT_TRUE(std::holds_alternative<ShowHelp>(Parse({"--help"})));
  EXPECT_TRUE(std::holds_alternative<ShowVersion>(Parse({"--version"})));
  // Help wins even when it comes after a resolution and before a path.
  EXPECT_TRUE(std::holds_alternative<ShowHelp>(Parse({"--to", "1x1", "--help", "a"})));
}

struct BadRow {
  std::vector<std::string_view> arguments;
  // Only a piece of the message, so the words around it may change without touching the rows.
  const char* message_part;
};

TEST(Options, BadOnesSayWhatIsWrong) {
  // Each row has one mistake. A value may start with a dash: "-1280x1024" is read as the value of
  // --to and then refused as a resolution. Only listed shapes are taken: 64:27 is exactly
  // 2560:1080, the screen that 21:9 stands for, and is still refused.
  const BadRow rows[] = {
      {{"ui"}, "--to is needed"},
      {{"--to", "1280x1024"}, "no file or folder"},
      {{"--to", "1280", "ui"}, "bad resolution '1280'"},
      {{"--to", "1280x0", "ui"}, "bad resolution"},
      {{"--to", "-1280x1024", "ui"}, "bad resolution"},
      {{"--to", "1280x1024.5", "ui"}, "bad resolution"},
      {{"--to"}, "--to needs a value"},
      {{"--to", "1280x1024", "--kind", "xy(z)", "ui"}, "bad kind"},
      {{"--to", "1280x1024", "--role", "w/main", "ui"}, "bad role"},
      {{"--to", "1280x1024", "--role", "w/main=size", "ui"}, "bad role"},
      {{"--to", "1280x1024", "--role", "=length", "ui"}, "bad role"},
      {{"--to", "1280x1024", "--roles", "no/such/roles.txt", "ui"}, "cannot read the roles file"},
      {{"--to", "1280x1024", "--suffix", "", "ui"}, "bad suffix"},
      {{"--to", "1280x1024", "--out", "w", "--in-place", "ui"}, "choose one"},
      {{"--to", "1280x1024", "--suffix", "_w", "--in-place", "ui"}, "--in-place writes none"},
      {{"--to", "1280x1024", "--dry-run=yes", "ui"}, "takes no value"},
      {{"--to", "1280x1024", "--fast", "ui"}, "unknown option --fast"},
      {{"--to", "1280x1024", "--engine", "monolith", "ui"}, "bad engine 'monolith'"},
      {{"--to", "1280x1024", "--engine"}, "--engine needs a value"},
      {{"--to", "64:27", "ui"}, "or a shape: 5:3, 16:10, 16:9, 21:9, 32:9"},
  };
  for (const BadRow& row : rows) {
    const Parsed parsed = ParseOptions(row.arguments);
    ASSERT_TRUE(std::holds_alternative<BadOptions>(parsed)) << row.message_part;
    const std::string& message = std::get<BadOptions>(parsed).message;
    EXPECT_NE(message.find(row.message_part), std::string::npos) << message;
    // A message has to fit on one line, whatever the mistake.
    EXPECT_EQ(message.find('\n'), std::string::npos) << message;
  }
}

TEST(Options, RolesFilesHoldOneAnchorALine) {
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "coordcalc-roles-test.txt";
  const auto parse_with = [&](std::string_view text) {
    layout::WriteAtomically(file, text);
    // The argument list holds only a view of this string, so it must live until ParseOptions
    // returns.
    const std::string name = file.string();
    return ParseOptions(std::vector<std::string_view>{"--to", "1280x768", "--roles", name, "ui"});
  };
  // Four lines give two anchors: the # line and the blank one are skipped, and the spaces and the
  // \r around an entry are dropped. Left in, they would show in the texts compared below.
  const Parsed good = parse_with("# the HUD\r\n\r\nw/hud=right\r\n  ui/a.xml:w/b=kept  \r\n");
  ASSERT_TRUE(std::holds_alternative<Options>(good));
  const std::vector<layout::Override>& given = std::get<Options>(good).settings.overrides;
  ASSERT_EQ(given.size(), 2u);
  EXPECT_EQ(layout::TextOf(given[0]), "w/hud=right");
  EXPECT_EQ(layout::TextOf(given[1]), "ui/a.xml:w/b=kept");

  const Parsed bad = parse_with("w/hud=right\nw/b=sideways\n");
  ASSERT_TRUE(std::holds_alternative<BadOptions>(bad));
  // The number is the line in the roles file, counted from 1. One bad line refuses the whole
  // command, though the line before it is good.
  EXPECT_NE(std::get<BadOptions>(bad).message.find(":2: bad role 'w/b=sideways'"), std::string::npos);
  std::filesystem::remove(file);
}

}  // namespace
}  // namespace adapt
