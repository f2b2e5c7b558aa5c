#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include "layout/output.h"
#include "layout/record.h"
#include "presenter/preview.h"

// Where the adapted files go, what that creates and replaces, the write
// itself and its undoing. The same safety rules as the command line: atomic
// writes, a backup of every file replaced, the source untouched unless in place.
namespace presenter {

enum class Target : std::uint8_t {
  Beside,  // NAME_16.xml beside NAME.xml
  Folder,  // the relative paths mirrored into a folder
  InPlace,
};

struct PlannedFile {
  std::uint32_t file;  // into the preview's files
  std::filesystem::path target;
  // The name the replaced file will be kept under; none when the target is new.
  std::optional<std::filesystem::path> backup;
};

struct SkippedFile {
  std::uint32_t file;
  std::string reason;  // empty when the file simply has no change
};

struct WritePlan {
  layout::OutputRule rule;
  std::vector<PlannedFile> files;
  std::vector<SkippedFile> skipped;
};

// Whether writing to `target` under `settings` makes NAME_21.xml files from
// the NAME_16.xml beside their sources (Preview::SetCarry).
bool CarriesFromWide(const layout::Settings& settings, Target target);

// What writing would do now. Files without a change are not written, nor
// those the engine refused, nor those changed on disk since they were
// loaded, nor a target that would be its own source when not in place. `folder` is used by Target::Folder only.
WritePlan PlanWrite(const Preview& preview, Target target, const std::filesystem::path& folder);

// The confirmation: what will be created, what replaced and kept as what,
// what is skipped and why.
std::string ConfirmationText(const Preview& preview, const WritePlan& plan);

struct WriteRecord {
  // The folder whose record holds the write, and the write as recorded
  // (paths from that folder); its id is empty when nothing was recorded.
  std::filesystem::path folder;
  layout::RecordedRun run;
  std::vector<std::filesystem::path> created_folders;  // outermost first
  std::vector<std::string> failures;
  // Where a stopped write stopped: the files before it are written, none after.
  std::optional<std::size_t> stopped_at;
};

// Writes the plan's files from the preview's output. A file whose source has
// changed on disk since it was loaded is not written. A failure is recorded
// and the other files go on. The targets are noted in the folder the files
// were loaded from while the write runs, and what was written is added to
// the record there (the one coordcalc-adapt keeps), so that an interrupted
// write is cleaned up, and the write can be undone after a restart and
// never adapted again. A stop requested ends the write after the file being
// written.
WriteRecord Write(const Preview& preview, const WritePlan& plan, const Progress& progress,
                  std::stop_token stop = {});

// The last write recorded in a folder with files that still hold what it
// wrote; none when there is none.
std::optional<WriteRecord> LastWriteIn(const std::filesystem::path& folder);
// The same for the folder the preview's files were loaded from.
std::optional<WriteRecord> LastWriteOf(const Preview& preview);
std::string SummaryText(const WriteRecord& record);

struct UndoRecord {
  std::size_t removed = 0, restored = 0;
  std::vector<std::string> failures;
};

// Removes what the write created and puts back what it replaced from its
// backup; the write then leaves the record. A target that no longer holds
// what was written is left as it is.
UndoRecord Undo(const WriteRecord& record);
std::string SummaryText(const UndoRecord& record);

}  // namespace presenter
