#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "layout/settings.h"

// What in-place runs wrote into a folder, kept in the folder itself, so that a
// later run knows its own output and refuses to adapt a file twice: the
// digest is of the bytes written, so a file is known wherever it is moved to
// and forgotten once it is edited or restored.
namespace layout {

inline constexpr std::string_view kRecordName = ".coordcalc-adapt.record";

struct RecordedFile {
  std::string digest;  // SHA-256, hexadecimal, of the bytes written
  std::string when;    // of the run: "2026-12-15 19:40 UTC"
  std::string settings;  // of the run: "--from 1024x768 --to 1280x768 --kind x(y)"
  std::filesystem::path file;    // relative to the record's folder
  std::filesystem::path backup;  // the bytes before, relative likewise
};

struct RecordedRun {
  std::string when;
  std::string settings;
  std::vector<RecordedFile> files;  // their `when` and `settings` are the run's
};

// "1280x768"; the settings as command-line options; the time as a reader in
// any zone takes it.
std::string ResolutionText(const Resolution& resolution);
std::string SettingsText(const Settings& settings);
std::string TimeText(std::chrono::system_clock::time_point time);

// The record's text: a heading that says what it is, then for each run a line
// "run<TAB>WHEN<TAB>SETTINGS" and a line "DIGEST<TAB>FILE<TAB>BACKUP" for each
// file (generic paths, UTF-8).
std::string RecordText(const RecordedRun& run, bool heading);
// The files of every run in a record's text; lines it does not know are
// passed over.
std::vector<RecordedFile> ParseRecord(std::string_view text);

// The files recorded in `folder`; none when it has no record. Raises
// std::filesystem::filesystem_error when a record exists but cannot be read.
std::vector<RecordedFile> ReadRecord(const std::filesystem::path& folder);
// Adds a run to the folder's record (made when there is none), atomically.
void AppendToRecord(const std::filesystem::path& folder, const RecordedRun& run);

}  // namespace layout
