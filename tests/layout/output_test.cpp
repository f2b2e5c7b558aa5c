/*
 * Pins how outputs are named and which sources are collected. One table asks LoadsWideFiles which
 * screens count as wide, another runs TargetFor over paths under the root ui, and the last test
 * has CollectSources walk a real temporary folder. The helper Rule builds the OutputRule for the
 * latter two. No state passes between the tests, and only the last one writes to the disk.
 */
#include "layout/output.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "layout/file_io.h"

namespace layout {
namespace {

namespace fs = std::filesystem;

struct ScreenRow {
  Resolution screen;
  bool wide;
};

// The game loads NAME_16.xml when width / height > 4 / 3.
TEST(Output, WideFilesAreForScreensWiderThanFourByThree) {
  // The rows 1281 and 1280 pin a strict comparison at the boundary: 1281 × 3 = 3843 is past 960 ×
  // 4 = 3840, while 1280 × 3 = 3840 only equals it and stays false.
  const ScreenRow rows[] = {
      {{1280, 768}, true},   // 5:3
      {{1920, 1080}, true},  // 16:9
      {{1280, 800}, true},   // 16:10
      {{1281, 960}, true},   // one pixel past 4:3
      {{1280, 960}, false},  // 4:3 itself
      {{1024, 768}, false},
      {{1280, 1024}, false},  // 5:4
      {{768, 1024}, false},
  };
  for (const ScreenRow& row : rows)
    EXPECT_EQ(LoadsWideFiles(row.screen), row.wide) << row.screen.width << "x" << row.screen.height;
}

OutputRule Rule(Destination destination, bool suffix_in_folder = false, std::string suffix = "_16") {
  OutputRule rule;
  rule.destination = destination;
  rule.suffix = std::move(suffix);
  // Set whatever the destination; only the Folder rows expect it in their target.
  rule.folder = "wide";
  rule.suffix_in_folder = suffix_in_folder;
  return rule;
}

struct TargetRow {
  const char* what;
  OutputRule rule;
  const char* file;
  const char* target;
};

TEST(Output, NamesTheOutputForTheScreen) {
  const TargetRow rows[] = {
      {"beside", Rule(Destination::Suffix), "ui/sub/hud.xml", "ui/sub/hud_16.xml"},
      {"beside, a suffix of one's own", Rule(Destination::Suffix, false, "_w"), "ui/hud.xml", "ui/hud_w.xml"},
      {"beside an adapted file: itself, never hud_16_16", Rule(Destination::Suffix), "ui/hud_16.xml",
       "ui/hud_16.xml"},
      {"a folder, wide screen", Rule(Destination::Folder, true), "ui/sub/hud.xml", "wide/sub/hud_16.xml"},
      {"a folder, wide screen, an adapted file", Rule(Destination::Folder, true), "ui/hud_16.xml", "wide/hud_16.xml"},
      {"a folder, 4:3 screen", Rule(Destination::Folder), "ui/sub/hud.xml", "wide/sub/hud.xml"},
      {"a folder, 4:3 screen, an adapted file: the name the game loads there", Rule(Destination::Folder),
       "ui/hud_16.xml", "wide/hud.xml"},
      {"in place", Rule(Destination::InPlace), "ui/hud_16.xml", "ui/hud_16.xml"},
      {"an ultrawide file of a wide one: one screen's name", Rule(Destination::Suffix, false, "_21"),
       "ui/hud_16.xml", "ui/hud_21.xml"},
      {"a wide file of an ultrawide one", Rule(Destination::Folder, true), "ui/hud_21.xml", "wide/hud_16.xml"},
      {"a suffix of one's own keeps the screen's name", Rule(Destination::Suffix, false, "_w"), "ui/hud_16.xml",
       "ui/hud_16_w.xml"},
  };
  // With ui as the root, the part of the path below it is kept: ui/sub/hud.xml lands in wide/sub.
  // generic_string writes '/' on each platform, so the expected texts hold on Windows too.
  for (const TargetRow& row : rows)
    EXPECT_EQ(TargetFor(row.rule, {row.file, "ui"}).generic_string(), row.target) << row.what;
}

TEST(Output, AdaptedFilesAreTakenOnlyWhenNamed) {
  const fs::path dir = fs::temp_directory_path() / "layout_output_test";
  // A failed ASSERT below returns before the last remove_all, so what such a run left is cleared
  // here.
  fs::remove_all(dir);
  for (const char* name : {"ui/a.xml", "ui/a_16.xml", "ui/b_w.xml"}) {
    fs::create_directories((dir / name).parent_path());
    WriteAtomically(dir / name, "<w/>");
  }
  for (const Destination destination : {Destination::Suffix, Destination::Folder, Destination::InPlace}) {
    // The folder yields a.xml alone and the three named files are each taken, so a.xml stands in
    // the list twice: 1 + 3 = 4. The destination must make no difference.
    const fs::path paths[] = {dir / "ui", dir / "ui/a_16.xml", dir / "ui/a.xml", dir / "ui/b_w.xml"};
    const Sources sources = CollectSources(paths, Rule(destination, false, "_w"));
    ASSERT_EQ(sources.files.size(), 4u);
    EXPECT_EQ(sources.files[0].file, dir / "ui/a.xml");  // the folder's only source
    EXPECT_FALSE(sources.files[0].adapted_name);
    EXPECT_TRUE(sources.files[1].adapted_name);
    EXPECT_FALSE(sources.files[2].adapted_name);
    EXPECT_TRUE(sources.files[3].adapted_name);  // ends with the chosen suffix
  }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace layout
