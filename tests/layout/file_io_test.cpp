/*
 * Checks, on real files, that whole-file reads and writes, backups and the search for layout files
 * keep their promises. Every test works in a folder of its own under the system's temporary
 * folder, emptied before the test and removed after it. The input files are made with
 * WriteAtomically too, so a fault there can fail tests that are about something else. Results are
 * judged by reading bytes back, by listing names or by the path and code an error carries.
 */
#include "layout/file_io.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace layout {
namespace {

namespace fs = std::filesystem;

class FileIo : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's name is part of the path, so different tests run at the same time do not empty
    // each other's folder.
    dir_ = fs::temp_directory_path() /
           ("layout_file_io_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // A run that ended before TearDown may have left files, and they would show up in Names(). A
    // folder that is not there is no error.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  void Put(const fs::path& relative, const std::string& bytes) {
    // WriteAtomically fails when the folder is missing, so the parents are made first.
    fs::create_directories((dir_ / relative).parent_path());
    WriteAtomically(dir_ / relative, bytes);
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_)) names.push_back(entry.path().filename().string());
    // A directory iterator gives names in no set order; sorted, they can be compared with a fixed
    // list.
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path dir_;
};

TEST_F(FileIo, WritesWholeFilesAndLeavesNoTemporary) {
  // The length is given because the text holds a zero byte, at which a plain literal would end: 3
  // + 2 + 1 + 1 + 4 = 11 bytes. The second text is shorter, so bytes left over from the first
  // would show.
  Put("a.xml", std::string("<w>\r\n\0\xFF</w>", 11));
  Put("a.xml", "new");
  EXPECT_EQ(ReadWholeFile(dir_ / "a.xml"), "new");
  EXPECT_EQ(Names(), std::vector<std::string>{"a.xml"});
}

TEST_F(FileIo, BackupsNeverReplaceOlderOnes) {
  Put("hud.xml", "first");
  // The backup's extension takes the place of .xml, and a number is added only once hud.bak is
  // taken.
  EXPECT_EQ(KeepBackup(dir_ / "hud.xml"), dir_ / "hud.bak");
  Put("hud.xml", "second");
  EXPECT_EQ(KeepBackup(dir_ / "hud.xml"), dir_ / "hud.bak.1");
  Put("hud.xml", "third");
  EXPECT_EQ(KeepBackup(dir_ / "hud.xml"), dir_ / "hud.bak.2");
  Put("hud.xml", "fourth");
  EXPECT_EQ(ReadWholeFile(dir_ / "hud.bak"), "first");
  EXPECT_EQ(ReadWholeFile(dir_ / "hud.bak.1"), "second");
  EXPECT_EQ(ReadWholeFile(dir_ / "hud.bak.2"), "third");
  EXPECT_EQ(ReadWholeFile(dir_ / "hud.xml"), "fourth");
}

TEST_F(FileIo, FindsLayoutFilesButNotTextureDescriptionsOrAdaptedOnes) {
  for (const char* name : {"ui/a.xml", "ui/a_16.xml", "ui/D_16.XML", "ui/B.XML", "ui/notes.txt", "ui/sub/c.xml",
                           "ui/sub/c_wide.xml", "ui/textures_descr/t.xml", "ui/sub/textures_descr/u.xml",
                           "ui/a.bak", "ui/a_16.xml.bak"})
    Put(name, "<w/>");
  const auto found = [this](std::vector<std::string_view> suffixes) {
    std::vector<std::string> names;
    // The paths are not sorted here, so the order of the search itself is checked: by bytes, with
    // "B.XML" before "a.xml".
    for (const fs::path& path : LayoutFilesUnder(dir_ / "ui", suffixes))
      names.push_back(path.lexically_relative(dir_).generic_string());
    return names;
  };
  EXPECT_EQ(found({"_16", "_wide"}), (std::vector<std::string>{"ui/B.XML", "ui/a.xml", "ui/sub/c.xml"}));
  // Every name ends with an empty suffix, yet it must shut out none; c_wide.xml is back because
  // "_wide" is no longer given.
  EXPECT_EQ(found({"_16", ""}),
            (std::vector<std::string>{"ui/B.XML", "ui/a.xml", "ui/sub/c.xml", "ui/sub/c_wide.xml"}));
  EXPECT_EQ(found({}).size(), 6u);  // with no suffix, the _16 files too
}

TEST_F(FileIo, ReadingAMissingFileNamesIt) {
  try {
    ReadWholeFile(dir_ / "missing.xml");
    FAIL() << "no error";
  } catch (const fs::filesystem_error& e) {
    EXPECT_EQ(e.path1(), dir_ / "missing.xml");
    // Comparing with std::errc goes by the meaning of the code, so the system's own error number
    // may differ.
    EXPECT_EQ(e.code(), std::errc::no_such_file_or_directory);
  }
}

// A write into a folder not yet made says so by its code: the folder is then
// made, once for all its files.
TEST_F(FileIo, WritingIntoAMissingFolderSaysItIsMissing) {
  try {
    WriteAtomically(dir_ / "not_made" / "a.xml", "<w/>");
    FAIL() << "no error";
  } catch (const fs::filesystem_error& e) {
    EXPECT_EQ(e.code(), std::errc::no_such_file_or_directory);
  }
}

// A write that fails half-way leaves the file as it was and no temporary
// file beside it.
TEST_F(FileIo, AWriteThatFailsLeavesNothingBehind) {
  Put("a.xml", "old");
  EXPECT_THROW(WriteAtomically(dir_ / "a.xml",
                               [](ByteSink& sink) {
                                 sink.Put(std::string(20'000, 'x'));
                                 throw std::runtime_error("the output could not be made");
                               }),
               std::runtime_error);
  EXPECT_EQ(ReadWholeFile(dir_ / "a.xml"), "old");
  EXPECT_EQ(Names(), std::vector<std::string>{"a.xml"});
}

// What a write killed half-way left is never written over or taken for
// the new write's own temporary file.
TEST_F(FileIo, WritesBesideATemporaryFileLeftBefore) {
  Put(".a.xml.tmp0", "left");
  Put("a.xml", "new");
  EXPECT_EQ(ReadWholeFile(dir_ / ".a.xml.tmp0"), "left");
  EXPECT_EQ(ReadWholeFile(dir_ / "a.xml"), "new");
  // Two names and no third: the temporary file of this write is gone as well.
  EXPECT_EQ(Names(), (std::vector<std::string>{".a.xml.tmp0", "a.xml"}));
}

// A linked file is a layout file like any; a linked folder is not walked into
// (it may lead back up the tree).
TEST_F(FileIo, TakesLinkedFilesButDoesNotFollowLinkedFolders) {
  Put("ui/a.xml", "<w/>");
  Put("elsewhere/b.xml", "<w/>");
  std::error_code error;
  fs::create_symlink(dir_ / "elsewhere" / "b.xml", dir_ / "ui" / "b.xml", error);
  // Each link is tried only if the one before was made, so the first error is kept for the skip
  // message.
  if (!error) fs::create_directory_symlink(dir_ / "elsewhere", dir_ / "ui" / "linked", error);
  // This link leads to the folder that holds it, so a walk that followed it would come round to
  // the same files again.
  if (!error) fs::create_directory_symlink(dir_ / "ui", dir_ / "ui" / "loop", error);
  if (error) GTEST_SKIP() << "links cannot be made here: " << error.message();
  std::vector<std::string> names;
  for (const fs::path& path : LayoutFilesUnder(dir_ / "ui", {}))
    names.push_back(path.lexically_relative(dir_).generic_string());
  EXPECT_EQ(names, (std::vector<std::string>{"ui/a.xml", "ui/b.xml"}));
}

TEST_F(FileIo, ReadsAFileUpToTheLargestSizeAskedAndNoLarger) {
  Put("five.xml", "<w/>\n");
  // The file is exactly 5 bytes long: a limit of 5 still reads it, a limit of 4 refuses it.
  EXPECT_EQ(ReadWholeFile(dir_ / "five.xml", 5), "<w/>\n");
  try {
    ReadWholeFile(dir_ / "five.xml", 4);
    FAIL() << "no error";
  } catch (const fs::filesystem_error& e) {
    EXPECT_EQ(e.code(), std::errc::file_too_large);
    EXPECT_EQ(e.path1(), dir_ / "five.xml");
  }
}

}  // namespace
}  // namespace layout
