#include "layout/run.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <variant>
#include <vector>

#include "layout/adapter.h"
#include "layout/file_io.h"
#include "layout/sha256.h"

namespace layout {
namespace {

namespace fs = std::filesystem;

class RunFolder : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("layout_run_test_" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  void Make(const fs::path& relative, std::string_view bytes = "<w/>") {
    fs::create_directories((dir_ / relative).parent_path());
    WriteAtomically(dir_ / relative, bytes);
  }
  fs::path dir_;
};

// Given a game's root, its gamedata or the ui folder itself, the pairs are
// found in configs/ui; a folder without pairs, or none, is said.
TEST_F(RunFolder, FindsTheStockPairsUnderAGamesRoot) {
  Make("gamedata/configs/ui/main.xml");
  Make("gamedata/configs/ui/main_16.xml");
  Make("gamedata/configs/ui/sub/hud.xml");
  Make("gamedata/configs/ui/sub/hud_16.xml");
  Make("gamedata/configs/ui/alone.xml");
  const fs::path ui = dir_ / "gamedata" / "configs" / "ui";
  for (const fs::path& given : {dir_, dir_ / "gamedata", ui}) {
    const StockCheck check = CheckStockFolder(given);
    EXPECT_EQ(check.folder, ui) << given;
    EXPECT_EQ(check.pairs, 2u) << given;
    EXPECT_FALSE(check.problem.has_value()) << given;
  }
  Make("mod/main.xml");
  const StockCheck empty = CheckStockFolder(dir_ / "mod");
  ASSERT_TRUE(empty.problem.has_value());
  EXPECT_EQ(empty.problem->what, RunWarning::StockWithoutPairs);
  EXPECT_EQ(empty.pairs, 0u);
  const StockCheck missing = CheckStockFolder(dir_ / "nowhere");
  ASSERT_TRUE(missing.problem.has_value());
  EXPECT_EQ(missing.problem->what, RunWarning::StockMissing);
}

TEST_F(RunFolder, ReadsASourceOrSaysWhyNot) {
  Make("main.xml");
  Make("main_16.xml");
  const auto refusal = [](const std::variant<std::string, Refused>& read) {
    return std::holds_alternative<Refused>(read) ? std::optional(std::get<Refused>(read).why) : std::nullopt;
  };
  EXPECT_EQ(std::get<std::string>(ReadSource({dir_ / "main.xml", dir_}, false)), "<w/>");
  EXPECT_EQ(refusal(ReadSource({dir_ / "main_16.xml", dir_, true}, false)), Refusal::AdaptedName);
  EXPECT_FALSE(refusal(ReadSource({dir_ / "main_16.xml", dir_, true}, true)));
  EXPECT_EQ(refusal(ReadSource({dir_ / "gone.xml", dir_}, false)), Refusal::Unreadable);
  // Named alone, a file the game would never load as a layout; the case of .XML is the system's.
  Make("notes.txt", "<w><a x=\"1\"/></w>");
  Make("MAIN.XML");
  EXPECT_EQ(refusal(ReadSource({dir_ / "notes.txt", dir_}, false)), Refusal::NotXmlName);
  EXPECT_FALSE(refusal(ReadSource({dir_ / "MAIN.XML", dir_}, false)));
  // Refused by its size alone: the sparse file is never read.
  Make("huge.xml");
  fs::resize_file(dir_ / "huge.xml", kLargestFile + 1);
  EXPECT_EQ(refusal(ReadSource({dir_ / "huge.xml", dir_}, false)), Refusal::TooLarge);
}

// A writer notes its targets while it writes and records them when done; a
// file it wrote is then refused as written before, until its run is undone.
TEST_F(RunFolder, AWriteIsNotedRecordedRefusedAndUndone) {
  const std::string source = "<w><a x=\"100\" y=\"0\" width=\"100\" height=\"10\"/></w>";
  Make("a.xml", source);
  Settings settings;
  settings.to = {1280, 768};
  Adapter adapter(settings);
  const FileResult& result = adapter.Adapt("a.xml", source);
  ASSERT_GT(result.Changes(), 0u);
  OutputRule in_place;
  in_place.destination = Destination::InPlace;
  const SourceFile a{dir_ / "a.xml", dir_};
  {
    RunWriter writer(dir_, settings);
    writer.Begin(std::vector<fs::path>{a.file});
    EXPECT_EQ(ReadWholeFile(dir_ / kWriteNoteName), "a.xml\n");
    EXPECT_EQ(writer.Place(in_place, a, result).outcome, Outcome::Replaced);
    EXPECT_EQ(writer.Finish(), "1");
  }
  EXPECT_FALSE(fs::exists(dir_ / kWriteNoteName));
  const std::optional<RecordedRun> last = LastUndoableRun(dir_);
  ASSERT_TRUE(last.has_value());
  ASSERT_EQ(last->files.size(), 1u);
  EXPECT_EQ(last->files[0].file, fs::path("a.xml"));
  EXPECT_EQ(last->files[0].backup, fs::path("a.bak"));

  Records records;
  const std::string adapted = ReadWholeFile(a.file);
  const std::optional<Refused> refused =
      RefusedAsWrittenBefore(a, [&] { return Sha256Hex(adapted); }, records);
  ASSERT_TRUE(refused.has_value());
  EXPECT_EQ(refused->why, Refusal::WrittenBefore);
  EXPECT_EQ(refused->written->run.id, "1");

  const Undone undone = UndoRun(dir_, *last);
  EXPECT_EQ(undone.restored, 1u);
  EXPECT_TRUE(undone.left.empty());
  EXPECT_EQ(ReadWholeFile(a.file), source);
  EXPECT_FALSE(fs::exists(dir_ / kRecordName));
  EXPECT_FALSE(LastUndoableRun(dir_).has_value());
  Records fresh;
  EXPECT_FALSE(RefusedAsWrittenBefore(a, [&] { return Sha256Hex(adapted); }, fresh).has_value());
}

// Killed half-way, a write leaves temporary files beside its targets and its
// note: only those beside a noted target go, with the note.
TEST_F(RunFolder, WhatAnInterruptedWriteLeftIsRemoved) {
  Make(kWriteNoteName.data(), "a.xml\nsub/b_16.xml\n");
  const std::vector<fs::path> left{dir_ / ".a.xml.tmp0", dir_ / "sub" / ".b_16.xml.tmp7"};
  const std::vector<fs::path> kept{dir_ / ".b.xml.tmp0", dir_ / "a.xml.tmp0", dir_ / ".a.xml.tmpx", dir_ / ".a.xml.tmp"};
  for (const auto* paths : {&left, &kept})
    for (const fs::path& path : *paths) Make(path.lexically_relative(dir_), "");
  EXPECT_EQ(RemoveWhatAWriteLeft(dir_), left);
  for (const fs::path& path : kept) EXPECT_TRUE(fs::exists(path)) << path;
  EXPECT_FALSE(fs::exists(dir_ / kWriteNoteName));
  EXPECT_TRUE(RemoveWhatAWriteLeft(dir_).empty());
}

}  // namespace
}  // namespace layout
