/*
 * Follows a write from a loaded folder to the disk and back. Preview loads the scratch folder,
 * PlanWrite sorts its files into those to write and those to skip, ConfirmationText words that
 * plan, Write carries it out and returns a record, and Undo takes the record to reverse it. The
 * record is also kept on disk, where LastWriteOf finds it from a fresh Preview. Many expected
 * counts and indexes rest on the scratch folder's files and their order: broken.xml, main.xml,
 * plain.xml, sub/list.xml, of which main.xml and sub/list.xml give output.
 */
#include "presenter/writing.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "layout/record.h"
#include "layout/run.h"
#include "presenter/run_texts.h"
#include "presenter/texts.h"
#include "scratch_folder.h"

namespace presenter {
namespace {

namespace fs = std::filesystem;

// GoogleTest builds a new fixture object for each test, so settings changed on preview in one test
// do not reach the next.
class WritingTest : public testing::Test {
 protected:
  void SetUp() override {
    layout::Settings settings;
    // 1280 to 768 is about 1.67, wider than 4:3 (about 1.33), so outputs get the _16 name unless a
    // test calls NotWide.
    settings.to = {1280, 768};
    preview.SetSettings(settings);
    // Load returns an empty text on success. A fatal failure in SetUp keeps the test body from
    // running on a preview that never loaded.
    ASSERT_EQ(preview.Load(scratch.ui()), "");
  }

  // "target <- backup" (or the target alone) for each planned file, relative to the scratch folder.
  std::vector<std::string> Planned(const WritePlan& plan) const {
    // Paths are made relative and given forward slashes, so the expected lines hold wherever the
    // scratch folder lies and on every platform. A backup is present only where an existing file
    // is replaced.
    std::vector<std::string> lines;
    for (const PlannedFile& file : plan.files) {
      std::string line = file.target.lexically_relative(scratch.root()).generic_string();
      if (file.backup) line += " <- " + file.backup->lexically_relative(scratch.root()).generic_string();
      lines.push_back(line);
    }
    return lines;
  }
  // A skipped entry holds an index into preview.files(), so it must be read against the preview it
  // was planned from. The reason is cut at its first colon; with no colon, find gives npos and
  // substr keeps it whole.
  std::vector<std::string> Skipped(const WritePlan& plan) const {
    std::vector<std::string> lines;
    // The engine's own words for a refused file are its business.
    for (const SkippedFile& file : plan.skipped)
      lines.push_back(preview.files()[file.file].name + ": " + file.reason.substr(0, file.reason.find(':')));
    return lines;
  }

  ScratchFolder scratch;
  Preview preview;
};

// The same for each target. plain.xml has no reason after its colon because it is merely
// unchanged, while broken.xml was refused.
const std::vector<std::string> kSkipped = {
    "broken.xml: Файл не принят",
    "plain.xml: ",
};

// The name becomes part of the test's name, so it has to be unique and made of letters, digits or
// underscores.
struct PlanCase {
  const char* name;
  Target target;
  std::vector<std::string> existing;  // files made before planning, relative to ui/
  std::vector<std::string> planned;
};

// WritingTest already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class PlanTest : public WritingTest, public testing::WithParamInterface<PlanCase> {};

// The existing files are made after SetUp has loaded the folder, so the plan has to find them on
// the disk and not in the preview. The out folder is passed for each target, but only the Folder
// row's paths lie in it.
TEST_P(PlanTest, ListsWhatIsCreatedAndWhatReplacedWithItsBackup) {
  for (const std::string& name : GetParam().existing) layout::WriteAtomically(scratch.ui() / name, "old");
  const WritePlan plan = PlanWrite(preview, GetParam().target, scratch.root() / "out");
  EXPECT_EQ(Planned(plan), GetParam().planned);
  EXPECT_EQ(Skipped(plan), kSkipped);
}

// In the second row both outputs exist, so both are replaced. main_16.bak is free and is taken;
// sub/list_16.bak is not, so that backup becomes list_16.bak.1.
INSTANTIATE_TEST_SUITE_P(
    Targets, PlanTest,
    testing::Values(PlanCase{"Beside", Target::Beside, {}, {"ui/main_16.xml", "ui/sub/list_16.xml"}},
                    // An older backup is never overwritten: the next free number.
                    PlanCase{"BesideOverEarlierOutputs",
                             Target::Beside,
                             {"main_16.xml", "sub/list_16.xml", "sub/list_16.bak"},
                             {"ui/main_16.xml <- ui/main_16.bak", "ui/sub/list_16.xml <- ui/sub/list_16.bak.1"}},
                    // Named for the wide screen: the file the game loads there.
                    PlanCase{"Folder", Target::Folder, {}, {"out/main_16.xml", "out/sub/list_16.xml"}},
                    PlanCase{"InPlace",
                             Target::InPlace,
                             {},
                             {"ui/main.xml <- ui/main.bak", "ui/sub/list.xml <- ui/sub/list.bak"}}),
    [](const testing::TestParamInfo<PlanCase>& param) { return param.param.name; });

// A screen not wider than 4:3: the game loads no NAME_16.xml there.
void NotWide(Preview& preview) {
  layout::Settings settings = preview.settings();
  // 1280 to 1024 is 1.25, below the 1.33 of 4:3. The folder is not loaded again: the plans made
  // afterwards follow the new settings.
  settings.to = {1280, 1024};
  preview.SetSettings(settings);
}

// All four files end up skipped, the two without output for their usual reasons. Index 1 is
// main.xml, which would have been written over itself.
TEST_F(WritingTest, AFolderTargetOnTheSourceWritesNothing) {
  // The outputs keep their sources' names: in the source folder they would be the sources.
  NotWide(preview);
  const WritePlan plan = PlanWrite(preview, Target::Folder, scratch.ui());
  EXPECT_TRUE(plan.files.empty());
  ASSERT_EQ(plan.skipped.size(), 4u);
  EXPECT_EQ(plan.skipped[1].reason, "запись пришлась бы на сам исходный файл");
}

// Beside takes no folder, so an empty path is passed. Without the _16 ending an output would carry
// its source's name, so the reason points to the other two targets.
TEST_F(WritingTest, NothingBesideForAScreenTheGameLoadsNoWideFileOn) {
  NotWide(preview);
  const WritePlan plan = PlanWrite(preview, Target::Beside, {});
  EXPECT_TRUE(plan.files.empty());
  ASSERT_EQ(plan.skipped.size(), 4u);
  EXPECT_EQ(plan.skipped[1].reason,
            "игра не загружает файлы _16 на экране не шире 4:3: запишите в папку или на место");
}

// main_16.xml exists and sub/list_16.xml does not, which gives one file in each group; new files
// come first although main.xml is loaded earlier. The refused file is listed with its full reason,
// while the unchanged one is only counted.
TEST_F(WritingTest, TheConfirmationNamesEveryFile) {
  layout::WriteAtomically(scratch.ui() / "main_16.xml", "old");
  const std::string text = ConfirmationText(preview, PlanWrite(preview, Target::Beside, {}));
  const std::string expected = "Будут созданы (1):\n  " + (scratch.ui() / "sub" / "list_16.xml").string() +
                               "\nБудут заменены, прежние файлы сохранятся как копии (1):\n  " +
                               (scratch.ui() / "main_16.xml").string() +
                               "  (копия: main_16.bak)\nНе будут записаны:\n  broken.xml: " +
                               preview.files()[0].refusal + "\nБез изменений, не записываются: 1 файл\n";
  EXPECT_EQ(text, expected);
}

TEST_F(WritingTest, NamesACyrillicFolderInUtf8) {
  const fs::path folder = scratch.root() / fs::path(u8"интерфейс");
  fs::rename(scratch.ui(), folder);
  // The folder was renamed after SetUp had loaded it, so it must be loaded again under its new
  // path.
  ASSERT_EQ(preview.Load(folder), "");
  const std::string text = ConfirmationText(preview, PlanWrite(preview, Target::Beside, {}));
  // In the platform's own separators, in UTF-8.
  const std::u8string target = (fs::path(u8"интерфейс") / "sub" / "list_16.xml").u8string();
  // u8string gives char8_t, a type of its own since C++20, so its bytes are copied into a plain
  // string before the search.
  EXPECT_NE(text.find(std::string(target.begin(), target.end())), std::string::npos) << text;
  const WriteRecord record = Write(preview, PlanWrite(preview, Target::Beside, {}), {});
  EXPECT_TRUE(fs::exists(folder / "main_16.xml"));
  EXPECT_EQ(Undo(record).removed, 2u);
}

// Progress is reported after each planned file, and the total counts the planned files only: two,
// not the four loaded.
TEST_F(WritingTest, WritesBesideAndLeavesTheSources) {
  const std::string main_before = scratch.Read(scratch.ui() / "main.xml");
  std::vector<std::pair<std::size_t, std::size_t>> steps;
  const WriteRecord record = Write(preview, PlanWrite(preview, Target::Beside, {}),
                                   [&](std::size_t done, std::size_t total) { steps.emplace_back(done, total); });
  EXPECT_TRUE(record.failures.empty());
  EXPECT_EQ(steps, (std::vector<std::pair<std::size_t, std::size_t>>{{1, 2}, {2, 2}}));
  EXPECT_EQ(scratch.Read(scratch.ui() / "main.xml"), main_before);
  EXPECT_EQ(scratch.Read(scratch.ui() / "sub" / "list_16.xml"),
            "<w>\n<list x=\"0\" y=\"0\" width=\"8\" height=\"10\"/>\n"
            "<item x=\"-82\" y=\"0.5\" width=\"0.4\" height=\"12\"/>\n</w>\n");
  EXPECT_FALSE(fs::exists(scratch.ui() / "plain_16.xml"));
  EXPECT_FALSE(fs::exists(scratch.ui() / "broken_16.xml"));
  EXPECT_EQ(SummaryText(record), "Записано: 2 файла (новых: 2, заменено с копией: 0)");
}

// What the scratch folder holds: every file's path and bytes, the record of
// what was written among them (an undone write leaves it).
std::vector<std::pair<std::string, std::string>> Snapshot(const fs::path& root) {
  std::vector<std::pair<std::string, std::string>> files;
  for (const auto& entry : fs::recursive_directory_iterator(root))
    files.emplace_back(entry.path().lexically_relative(root).generic_string(),
                       entry.is_regular_file() ? layout::ReadWholeFile(entry.path()) : "<folder>");
  std::sort(files.begin(), files.end());
  return files;
}

class UndoTest : public WritingTest, public testing::WithParamInterface<Target> {};

// Both counts together are 2 for each target, split differently: Beside restores the earlier
// main_16.xml and removes list_16.xml, Folder removes two new files, InPlace restores two sources.
// Neither out nor deep exists beforehand, so undoing the Folder write has to remove both levels
// too.
TEST_P(UndoTest, PutsTheFolderBackAsItWas) {
  layout::WriteAtomically(scratch.ui() / "main_16.xml", "an earlier output");
  const auto before = Snapshot(scratch.root());
  const WriteRecord record = Write(preview, PlanWrite(preview, GetParam(), scratch.root() / "out" / "deep"), {});
  ASSERT_TRUE(record.failures.empty());
  // Guards the last check: a write that changed nothing would also leave the folder as it was.
  ASSERT_NE(Snapshot(scratch.root()), before);
  const UndoRecord undo = Undo(record);
  EXPECT_TRUE(undo.failures.empty());
  EXPECT_EQ(undo.removed + undo.restored, 2u);
  EXPECT_EQ(Snapshot(scratch.root()), before);
}

INSTANTIATE_TEST_SUITE_P(Targets, UndoTest, testing::Values(Target::Beside, Target::Folder, Target::InPlace));

// The record returned by Write is dropped on purpose: the second Preview has only the folder to
// learn from, so LastWriteOf must rebuild what Undo needs from the disk.
TEST_F(WritingTest, AWriteIsUndoneAfterARestart) {
  layout::WriteAtomically(scratch.ui() / "main_16.xml", "an earlier output");
  const auto before = Snapshot(scratch.root());
  ASSERT_TRUE(Write(preview, PlanWrite(preview, Target::Beside, {}), {}).failures.empty());
  // The program starts again on the same folder.
  Preview again;
  again.SetSettings(preview.settings());
  ASSERT_EQ(again.Load(scratch.ui()), "");
  const std::optional<WriteRecord> last = LastWriteOf(again);
  ASSERT_TRUE(last.has_value());
  ASSERT_EQ(last->run.files.size(), 2u);
  EXPECT_EQ(SummaryText(Undo(*last)), "Запись отменена: удалено 1 файл, восстановлено 1 файл");
  EXPECT_EQ(Snapshot(scratch.root()), before);
  EXPECT_FALSE(LastWriteOf(again).has_value());
}

// Two writes within one second, with the same settings: each undone by
// itself, the later first, after a restart too.
TEST_F(WritingTest, TwoWritesInTheSameSecondAreUndoneOneAtATime) {
  const auto before = Snapshot(scratch.root());
  ASSERT_TRUE(Write(preview, PlanWrite(preview, Target::Beside, {}), {}).failures.empty());
  const auto after_first = Snapshot(scratch.root());
  ASSERT_TRUE(Write(preview, PlanWrite(preview, Target::InPlace, {}), {}).failures.empty());

  Preview again;
  again.SetSettings(preview.settings());
  ASSERT_EQ(again.Load(scratch.ui()), "");
  std::optional<WriteRecord> last = LastWriteOf(again);
  ASSERT_TRUE(last.has_value());
  // The id tells the writes apart where their time and settings cannot. The second one has to come
  // back first, since each undo is compared with the state just before its own write.
  EXPECT_EQ(last->run.id, "2");
  EXPECT_EQ(SummaryText(Undo(*last)), "Запись отменена: удалено 0 файлов, восстановлено 2 файла");
  // The first write's files and its record stay.
  EXPECT_EQ(Snapshot(scratch.root()), after_first);

  // With the later record undone, the same loaded preview now yields the earlier one.
  last = LastWriteOf(again);
  ASSERT_TRUE(last.has_value());
  EXPECT_EQ(last->run.id, "1");
  EXPECT_EQ(SummaryText(Undo(*last)), "Запись отменена: удалено 2 файла, восстановлено 0 файлов");
  EXPECT_EQ(Snapshot(scratch.root()), before);
  EXPECT_FALSE(LastWriteOf(again).has_value());
}

// Loaded again, a folder adapted in place shows its adapted files refused,
// with the way back, and writes nothing; once undone, it is a source again.
TEST_F(WritingTest, AFolderAdaptedInPlaceIsNotAdaptedAgain) {
  ASSERT_TRUE(Write(preview, PlanWrite(preview, Target::InPlace, {}), {}).failures.empty());
  // A file added since, never adapted.
  layout::WriteAtomically(scratch.ui() / "added.xml", scratch.Read(scratch.ui() / "main.bak"));
  Preview again;
  again.SetSettings(preview.settings());
  ASSERT_EQ(again.Load(scratch.ui()), "");
  std::vector<std::string> refused;
  for (const LoadedFile& file : again.files())
    if (file.refusal_code == layout::Refusal::WrittenBefore) refused.push_back(file.name);
  EXPECT_EQ(refused, (std::vector<std::string>{"main.xml", "sub/list.xml"}));
  const auto main = std::find_if(again.files().begin(), again.files().end(),
                                 [](const LoadedFile& file) { return file.name == "main.xml"; });
  ASSERT_NE(main, again.files().end());
  const std::string& why = main->refusal;
  EXPECT_TRUE(why.starts_with("Файл записан этой программой ")) << why;
  EXPECT_NE(why.find("применила бы изменение дважды"), std::string::npos) << why;
  // The way back names the backup and the name it has to be given again.
  EXPECT_NE(why.find(TextOf(scratch.ui() / "main.bak") + " в main.xml"), std::string::npos) << why;

  for (const Target target : {Target::Beside, Target::Folder, Target::InPlace}) {
    const WritePlan plan = PlanWrite(again, target, scratch.root() / "out");
    EXPECT_TRUE(plan.files.empty()) << ConfirmationText(again, plan);
  }
  // What was not adapted before is held back too: the folder is written no more.
  EXPECT_NE(ConfirmationText(again, PlanWrite(again, Target::InPlace, {})).find("added.xml: " + std::string(kHeldBack)),
            std::string::npos);

  Undo(*LastWriteOf(again));
  // Refusals sit on the loaded files, so the folder is read again after the undo. The plan then
  // holds three files: main.xml, sub/list.xml and added.xml.
  ASSERT_EQ(again.Load(scratch.ui()), "");
  for (const LoadedFile& file : again.files()) EXPECT_NE(file.refusal_code, layout::Refusal::WrittenBefore) << file.name;
  EXPECT_EQ(PlanWrite(again, Target::InPlace, {}).files.size(), 3u);
}

// A write killed half-way leaves its note and temporary files: loading the
// folder removes those beside the noted targets, and no other file.
TEST_F(WritingTest, WhatAnInterruptedWriteLeftIsRemovedWhenTheFolderIsLoaded) {
  // SetUp has already loaded the folder once, so the leftovers are made after that and it takes
  // the second Load to clear them. The removed files are also reported, in the order the helper
  // gives.
  const InterruptedWrite interrupted = LeaveAnInterruptedWrite(scratch.ui());
  ASSERT_EQ(preview.Load(scratch.ui()), "");
  EXPECT_EQ(preview.LeftByInterruptedWrite(), interrupted.left);
  for (const fs::path& path : interrupted.kept) EXPECT_TRUE(fs::exists(path)) << path;
  EXPECT_FALSE(fs::exists(scratch.ui() / layout::kWriteNoteName));
  // A write that ends leaves no note behind.
  Write(preview, PlanWrite(preview, Target::Beside, {}), {});
  EXPECT_FALSE(fs::exists(scratch.ui() / layout::kWriteNoteName));
}

// The backup must hold the source byte for byte, and the target the output already held in memory.
// files()[1] is main.xml, since broken.xml comes first. Both sources are replaced, so undo
// restores two files and removes none.
TEST_F(WritingTest, InPlaceKeepsTheSourceAsItsBackup) {
  const std::string main_before = scratch.Read(scratch.ui() / "main.xml");
  const WriteRecord record = Write(preview, PlanWrite(preview, Target::InPlace, {}), {});
  ASSERT_TRUE(record.failures.empty());
  EXPECT_EQ(scratch.Read(scratch.ui() / "main.bak"), main_before);
  EXPECT_EQ(scratch.Read(scratch.ui() / "main.xml"), preview.files()[1].result.Output());
  EXPECT_EQ(SummaryText(record), "Записано: 2 файла (новых: 0, заменено с копией: 2)");
  EXPECT_EQ(SummaryText(Undo(record)), "Запись отменена: удалено 0 файлов, восстановлено 2 файла");
}

// Undo deletes an output only while it still holds what was written. The edited main_16.xml is
// reported as a failure and kept, while list_16.xml is still removed: one failure does not stop
// the rest.
TEST_F(WritingTest, UndoLeavesAFileEditedSinceTheWrite) {
  const WriteRecord record = Write(preview, PlanWrite(preview, Target::Beside, {}), {});
  layout::WriteAtomically(scratch.ui() / "main_16.xml", "edited by hand");
  const UndoRecord undo = Undo(record);
  EXPECT_EQ(undo.removed, 1u);
  ASSERT_EQ(undo.failures.size(), 1u);
  EXPECT_EQ(scratch.Read(scratch.ui() / "main_16.xml"), "edited by hand");
}

// Changed before the plan, the file is skipped before the question; changed
// between the question and the write, the write itself leaves it.
TEST_F(WritingTest, ASourceChangedSinceLoadingIsNotWritten) {
  // This plan is made while main.xml is unchanged and used only after the change, as if the user
  // had answered the question late.
  const WritePlan asked = PlanWrite(preview, Target::InPlace, {});
  layout::WriteAtomically(scratch.ui() / "main.xml", "<w/>");
  const WritePlan now = PlanWrite(preview, Target::InPlace, {});
  ASSERT_EQ(now.files.size(), asked.files.size() - 1);
  EXPECT_NE(ConfirmationText(preview, now).find("main.xml: файл изменился после загрузки: загрузите папку снова"),
            std::string::npos)
      << ConfirmationText(preview, now);

  // The stale plan still names main.xml, so Write has to check the source itself, and before
  // making the backup: no main.bak may appear. sub/list.xml is written all the same, which leaves
  // one file in the record.
  const WriteRecord record = Write(preview, asked, {});
  ASSERT_EQ(record.failures.size(), 1u);
  EXPECT_EQ(record.failures[0], "main.xml: файл изменился после загрузки, не записан");
  EXPECT_EQ(scratch.Read(scratch.ui() / "main.xml"), "<w/>");
  EXPECT_FALSE(fs::exists(scratch.ui() / "main.bak"));
  EXPECT_EQ(record.run.files.size(), 1u);
}

}  // namespace
}  // namespace presenter
