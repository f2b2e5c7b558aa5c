#include "layout/record.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "layout/file_io.h"

namespace layout {
namespace {

namespace fs = std::filesystem;

TEST(Record, SaysTheSettingsAndTheTimeAsAUserReadsThem) {
  Settings settings;
  settings.to = {1280, 768};
  settings.kind = Kind::XofY;
  EXPECT_EQ(SettingsText(settings), "--from 1024x768 --to 1280x768 --kind x(y)");
  settings.from = {1280, 800};
  settings.kind = Kind::XY;
  settings.exact_factors = true;
  EXPECT_EQ(SettingsText(settings), "--from 1280x800 --to 1280x768 --kind xy --exact-factors");

  // 1,765,843,200 s after 1970 = 20,438 days = 2025-12-16 00:00, and 3,723 s
  // = 1 h 2 min 3 s more: two runs a second apart read apart.
  const std::chrono::system_clock::time_point time{std::chrono::seconds(1765843200 + 3723)};
  EXPECT_EQ(TimeText(time), "2025-12-16 01:02:03 UTC");
}

TEST(Record, ReadsBackEveryRunWithItsFiles) {
  const std::vector<RecordedRun> runs{
      {"1", "2025-12-15 01:02:03 UTC", "--to 1280x768", {{std::string(64, 'a'), "main.xml", "main.bak"}}},
      {"7", "2025-12-16 10:00:00 UTC", "--to 1920x1080", {{std::string(64, 'b'), "sub dir/hud_16.xml", {}}}}};
  std::string text = RecordText(runs);
  EXPECT_EQ(text[0], '#');
  // Written by hand on Windows, or a line it does not know: passed over.
  text += "a note\r\n" + std::string(64, 'c') + "\tx.xml\tx.bak\r\n" + std::string(63, 'd') + "\ty.xml\ty.bak\n";

  const std::vector<RecordedRun> read = ParseRecord(text);
  ASSERT_EQ(read.size(), 2u);
  EXPECT_EQ(read[0].id, "1");
  EXPECT_EQ(read[0].when, "2025-12-15 01:02:03 UTC");
  EXPECT_EQ(read[0].settings, "--to 1280x768");
  ASSERT_EQ(read[0].files.size(), 1u);
  EXPECT_EQ(read[0].files[0].digest, std::string(64, 'a'));
  EXPECT_EQ(read[0].files[0].file, fs::path("main.xml"));
  EXPECT_EQ(read[0].files[0].backup, fs::path("main.bak"));
  EXPECT_EQ(read[1].id, "7");
  ASSERT_EQ(read[1].files.size(), 2u);
  EXPECT_EQ(read[1].files[0].file, fs::path("sub dir") / "hud_16.xml");
  EXPECT_TRUE(read[1].files[0].backup.empty());
  EXPECT_EQ(read[1].files[1].digest, std::string(64, 'c'));
  EXPECT_EQ(read[1].files[1].backup, fs::path("x.bak"));  // no '\r' kept
}

// A record written before runs had ids: each run is known by its place.
TEST(Record, ARunWithoutAnIdTakesItsPlace) {
  const std::string text = "run\t2025-12-15 01:02 UTC\t--to 1280x768\n" + std::string(64, 'a') +
                           "\ta.xml\ta.bak\nrun\t2025-12-15 01:02 UTC\t--to 1280x768\n" + std::string(64, 'b') +
                           "\tb.xml\tb.bak\n";
  const std::vector<RecordedRun> runs = ParseRecord(text);
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].id, "1");
  EXPECT_EQ(runs[1].id, "2");
  EXPECT_EQ(runs[1].files.at(0).file, fs::path("b.xml"));
}

class RecordFolder : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("layout_record_test_" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    fs::create_directories(dir_ / "sub");
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

TEST_F(RecordFolder, GrowsRunByRunAndGivesEachItsOwnId) {
  EXPECT_TRUE(ReadRecord(dir_).empty());
  // Two runs in the same second, with the same settings, stay two.
  EXPECT_EQ(AppendToRecord(dir_, {{}, "t", "s", {{std::string(64, '1'), "a.xml", "a.bak"}}}), "1");
  EXPECT_EQ(AppendToRecord(dir_, {{}, "t", "s", {{std::string(64, '2'), "a.xml", "a.bak.1"}}}), "2");
  std::vector<RecordedRun> runs = ReadRecord(dir_);
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[1].files.at(0).backup, fs::path("a.bak.1"));
  const std::string text = ReadWholeFile(dir_ / kRecordName);
  EXPECT_EQ(text.rfind("# Files that coordcalc adapted"), 0u);  // one heading, at the top
  EXPECT_EQ(text.find("# Files", 1), std::string::npos);

  // The first run undone leaves the record; a new run takes a new id.
  RemoveFromRecord(dir_, "1");
  EXPECT_EQ(AppendToRecord(dir_, {{}, "t", "s", {{std::string(64, '3'), "b.xml", {}}}}), "3");
  runs = ReadRecord(dir_);
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].id, "2");
  EXPECT_EQ(runs[1].id, "3");
  // The last run gone, the record goes with it.
  RemoveFromRecord(dir_, "2");
  RemoveFromRecord(dir_, "3");
  EXPECT_FALSE(fs::exists(dir_ / kRecordName));
}

TEST_F(RecordFolder, FindsAFileByItsDigestInTheRecordsAboveIt) {
  const std::string digest(64, 'e');
  AppendToRecord(dir_, {{}, "t", "s", {{digest, "sub/a.xml", "sub/a.bak"}}});
  Records records;
  int asked = 0;
  const auto found = records.Find(dir_ / "sub" / "a.xml", [&] {
    ++asked;
    return digest;
  });
  ASSERT_TRUE(found.has_value());
  EXPECT_EQ(found->run.id, "1");
  EXPECT_EQ(found->file.backup, fs::path("sub") / "a.bak");
  EXPECT_EQ(asked, 1);
  EXPECT_FALSE(records.Find(dir_ / "sub" / "b.xml", [] { return std::string(64, 'f'); }).has_value());
  // Without a record on the way up, the digest is never asked for.
  Records none;
  const fs::path elsewhere = fs::temp_directory_path() / "no-record-here" / "x.xml";
  EXPECT_FALSE(none.Find(elsewhere, [&]() -> std::string {
                       ADD_FAILURE() << "digest asked without a record";
                       return {};
                     }).has_value());
}

}  // namespace
}  // namespace layout
