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
  // = 1 h 2 min 3 s more (the seconds are not shown).
  const std::chrono::system_clock::time_point time{std::chrono::seconds(1765843200 + 3723)};
  EXPECT_EQ(TimeText(time), "2025-12-16 01:02 UTC");
}

TEST(Record, ReadsBackEveryRunsFiles) {
  const RecordedRun first{
      "2025-12-15 01:02 UTC", "--to 1280x768", {{std::string(64, 'a'), {}, {}, "main.xml", "main.bak"}}};
  const RecordedRun second{"2025-12-16 10:00 UTC", "--to 1920x1080",
                           {{std::string(64, 'b'), {}, {}, "sub dir/hud.xml", "sub dir/hud.bak.1"}}};
  std::string text = RecordText(first, true) + RecordText(second, false);
  EXPECT_EQ(text[0], '#');
  // Written by hand on Windows, or a line it does not know: passed over.
  text += "a note\r\n" + std::string(64, 'c') + "\tx.xml\tx.bak\r\n" + std::string(63, 'd') + "\ty.xml\ty.bak\n";

  const std::vector<RecordedFile> files = ParseRecord(text);
  ASSERT_EQ(files.size(), 3u);
  EXPECT_EQ(files[0].digest, std::string(64, 'a'));
  EXPECT_EQ(files[0].when, "2025-12-15 01:02 UTC");
  EXPECT_EQ(files[0].settings, "--to 1280x768");
  EXPECT_EQ(files[0].file, fs::path("main.xml"));
  EXPECT_EQ(files[0].backup, fs::path("main.bak"));
  EXPECT_EQ(files[1].when, "2025-12-16 10:00 UTC");
  EXPECT_EQ(files[1].file, fs::path("sub dir") / "hud.xml");
  EXPECT_EQ(files[2].digest, std::string(64, 'c'));
  EXPECT_EQ(files[2].backup, fs::path("x.bak"));  // no '\r' kept
}

TEST(Record, GrowsRunByRunInItsFolder) {
  const fs::path dir = fs::temp_directory_path() / "layout_record_test";
  fs::remove_all(dir);
  fs::create_directories(dir);
  EXPECT_TRUE(ReadRecord(dir).empty());
  AppendToRecord(dir, {"t1", "s1", {{std::string(64, '1'), {}, {}, "a.xml", "a.bak"}}});
  AppendToRecord(dir, {"t2", "s2", {{std::string(64, '2'), {}, {}, "a.xml", "a.bak.1"}}});
  const std::vector<RecordedFile> files = ReadRecord(dir);
  ASSERT_EQ(files.size(), 2u);
  EXPECT_EQ(files[0].when, "t1");
  EXPECT_EQ(files[1].when, "t2");
  EXPECT_EQ(files[1].backup, fs::path("a.bak.1"));
  const std::string text = ReadWholeFile(dir / kRecordName);
  EXPECT_EQ(text.rfind("# Files that coordcalc adapted"), 0u);  // one heading, at the top
  fs::remove_all(dir);
}

}  // namespace
}  // namespace layout
