#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "layout/settings.h"

// What the runs that wrote files recorded in the folder they were given, kept
// in the folder itself, so that a later run knows its own output and refuses
// to adapt a file twice, and a write can be undone after a restart: the
// digest is of the bytes written, so a file is known wherever it is moved to
// and forgotten once it is edited or restored.
namespace layout {

inline constexpr std::string_view kRecordName = ".coordcalc-adapt.record";

struct RecordedFile {
  std::string digest;            // SHA-256, hexadecimal, of the bytes written
  std::filesystem::path file;    // relative to the record's folder
  std::filesystem::path backup;  // the bytes before, relative likewise; empty for a file the run created
};

struct RecordedRun {
  // Unique in its record: two runs in the same second are still two.
  // Given by AppendToRecord.
  std::string id;
  std::string when;      // "2026-12-15 19:40:05 UTC"
  std::string settings;  // "--from 1024x768 --to 1280x768 --kind x(y)"
  std::vector<RecordedFile> files;
};

// "1280x768"; the settings as command-line options; the time, to the second,
// as a reader in any zone takes it.
std::string ResolutionText(const Resolution& resolution);
std::string SettingsText(const Settings& settings);
std::string TimeText(std::chrono::system_clock::time_point time);

// The record's text: a heading that says what it is, then for each run a line
// "run<TAB>WHEN<TAB>SETTINGS<TAB>ID" and a line "DIGEST<TAB>FILE<TAB>BACKUP"
// for each file (generic paths, UTF-8).
std::string RecordText(const std::vector<RecordedRun>& runs);
// The runs in a record's text, oldest first; lines it does not know are
// passed over. A run recorded before runs had ids takes its place among the
// runs as its id ("1" for the first).
std::vector<RecordedRun> ParseRecord(std::string_view text);

// The runs recorded in `folder`; none when it has no record. Raises
// std::filesystem::filesystem_error when a record exists but cannot be read.
std::vector<RecordedRun> ReadRecord(const std::filesystem::path& folder);
// Adds a run to the folder's record (made when there is none), atomically,
// and gives the id it recorded the run under.
std::string AppendToRecord(const std::filesystem::path& folder, RecordedRun run);
// Takes the run out of the folder's record (the record goes with its last
// run); nothing when it is not there.
void RemoveFromRecord(const std::filesystem::path& folder, std::string_view id);

// A recorded run's file found by the digest of its bytes.
struct WrittenBefore {
  std::filesystem::path folder;  // the record's, absolute
  RecordedRun run;               // its files aside
  RecordedFile file;
};

// The records of files' folders and the folders above them, each read once:
// a file adapted with its whole folder is known when named alone.
class Records {
 public:
  // The recorded write that made the bytes at `file`, if any; `digest`
  // gives their digest, asked only when a record is there to look in.
  // Raises std::filesystem::filesystem_error when a record on the way exists
  // but cannot be read; that record is passed over afterwards.
  std::optional<WrittenBefore> Find(const std::filesystem::path& file, const std::function<std::string()>& digest);

 private:
  std::map<std::filesystem::path, std::vector<RecordedRun>> read_;  // by absolute folder
};

}  // namespace layout
