/*
 * Plans where adapted files go, writes them and takes a write back. PlanWrite sorts the preview's
 * files into those to write and those to skip; ConfirmationText puts that plan into words, and
 * Write carries it out through layout::RunWriter. A plan refers to files by index, so
 * ConfirmationText and Write need the same preview the plan was made from. Write returns a
 * WriteRecord, LastWriteIn rebuilds one from what the folder has recorded, and Undo accepts
 * either.
 */
#include "presenter/writing.h"

#include <algorithm>
#include <string_view>
#include <system_error>

#include "layout/file_io.h"
#include "layout/record.h"
#include "layout/sha256.h"
#include "layout/run.h"
#include "layout/ultrawide.h"
#include "presenter/run_texts.h"
#include "presenter/texts.h"

namespace presenter {
namespace fs = std::filesystem;
namespace {

// The window replaces an existing output once the user has confirmed the
// list, always keeping the old file as a backup.
layout::OutputRule RuleFor(Target target, const fs::path& folder) {
  layout::OutputRule rule;
  rule.folder = folder;
  rule.overwrite = true;
  switch (target) {
    case Target::Beside:
      rule.destination = layout::Destination::Suffix;
      break;
    case Target::Folder:
      rule.destination = layout::Destination::Folder;
      break;
    case Target::InPlace:
      rule.destination = layout::Destination::InPlace;
      break;
  }
  return rule;
}

layout::SourceFile SourceOf(const LoadedFile& file) { return {file.path, file.base}; }

// The folders above `path` that do not exist yet, outermost first.
std::vector<fs::path> MissingFolders(const fs::path& path) {
  // Walks up from the nearest folder until one exists or the path runs out. Inserting at the front
  // turns the order round: for out/a/b/x.xml with only out present, out/a/b is found first and the
  // result is out/a, out/a/b.
  std::vector<fs::path> missing;
  std::error_code error;
  for (fs::path folder = path.parent_path(); !folder.empty() && !fs::exists(folder, error);
       folder = folder.parent_path()) {
    missing.insert(missing.begin(), folder);
    // The parent of a root is the root itself, so a root that does not exist would otherwise keep
    // the loop going for ever.
    if (folder == folder.parent_path()) break;
  }
  return missing;
}

// Compares the whole contents, not the time or size, so a file saved again with the same bytes
// still counts as loaded. One that cannot be read counts as changed, which keeps its old result
// from being written.
bool StillAsLoaded(const LoadedFile& file) {
  try {
    return layout::ReadWholeFile(file.path) == file.bytes;
  } catch (const fs::filesystem_error&) {
    return false;
  }
}

}  // namespace

// Depends on the rule alone, so the folder is left empty here; PlanWrite puts the same question to
// its own rule.
bool CarriesFromWide(const layout::Settings& settings, Target target) {
  return layout::CarriesFromWide(
      layout::RuleForScreen(RuleFor(target, {}), settings.to, /*own_suffix=*/false, settings.engine));
}

// The checks run in a fixed order and the first that applies gives the one reason shown for a
// file. The disk is read again only for files that have something to write. The target is worked
// out by a dry run of the same placing rule that Write uses later.
WritePlan PlanWrite(const Preview& preview, Target target, const fs::path& folder) {
  WritePlan plan;
  const layout::Resolution& screen = preview.settings().to;
  plan.rule = layout::RuleForScreen(RuleFor(target, folder), screen, /*own_suffix=*/false, preview.settings().engine);
  const bool unloaded = layout::WritesUnloadedFiles(plan.rule, screen, /*own_suffix=*/false);
  const LoadedFiles& files = preview.files();
  // A folder that holds a file an earlier write made is written no more:
  // its other files are held back too, as the command line does.
  const bool written_before = std::any_of(files.begin(), files.end(), [](const LoadedFile& file) {
    return file.refusal_code == layout::Refusal::WrittenBefore;
  });
  // The index goes into PlannedFile and SkippedFile, and is how later steps find the file in the
  // preview.
  for (std::uint32_t f = 0; f < files.size(); ++f) {
    const LoadedFile& file = files[f];
    if (!file.refusal.empty()) {
      plan.skipped.push_back({f, file.refusal});
      continue;
    }
    // A NAME_21.xml carried from NAME_16.xml is new to the engine even when
    // its digits are those of NAME_16.xml.
    if (file.result.Changes() == 0 && !file.carried) {
      // An empty reason marks a file without changes; ConfirmationText only counts these and does
      // not list them as refused.
      plan.skipped.push_back({f, {}});
      continue;
    }
    if (written_before) {
      plan.skipped.push_back({f, std::string(kHeldBack)});
      continue;
    }
    // Said before the question, not after the write.
    if (!StillAsLoaded(file)) {
      plan.skipped.push_back({f, RefusalText(layout::Refused{layout::Refusal::ChangedOnDisk}, file.path) +
                                     ": загрузите папку снова (Enter в поле «Источник»)"});
      continue;
    }
    if (unloaded) {
      plan.skipped.push_back({f, "игра не загружает файлы _16 на экране не шире 4:3: запишите в папку или на место"});
      continue;
    }
    // Has to come before PlaceOutput, which would otherwise be given a folder rule without a
    // folder.
    if (target == Target::Folder && folder.empty()) {
      plan.skipped.push_back({f, "не выбрана папка для записи"});
      continue;
    }
    // A carried file is dropped when LoadedAnyway finds that the engine would load an equal file
    // by itself; the reason names that file.
    if (layout::CarriesFromWide(plan.rule)) {
      const std::optional<fs::path> loaded =
          layout::LoadedAnyway(preview.settings().engine, file.path, file.bytes, file.result.Output());
      if (loaded) {
        plan.skipped.push_back({f, "совпал бы с " + TextOf(loaded->filename()) + ", который движок загрузит сам"});
        continue;
      }
    }
    const layout::Placed placed = layout::PlaceOutput(plan.rule, SourceOf(file), file.result, /*dry_run=*/true);
    if (placed.outcome == layout::Outcome::IsTheSource) {
      plan.skipped.push_back({f, RefusalText(layout::Refused{layout::Refusal::IsTheSource}, file.path)});
      continue;
    }
    // The backup name is set only when an existing file would be replaced. Its presence is what
    // ConfirmationText goes by to tell replaced files from new ones.
    PlannedFile planned{f, placed.target, std::nullopt};
    if (placed.outcome == layout::Outcome::Replaced) planned.backup = layout::NextBackupName(planned.target);
    plan.files.push_back(std::move(planned));
  }
  return plan;
}

std::string ConfirmationText(const Preview& preview, const WritePlan& plan) {
  // The lists are gathered first and joined afterwards, because each heading carries a count known
  // only at the end of the loops. With three planned files, one of them with a backup, the text
  // says two created and one replaced.
  std::string created, replaced, refused;
  std::size_t created_count = 0, replaced_count = 0, unchanged_count = 0;
  for (const PlannedFile& planned : plan.files) {
    if (planned.backup) {
      ++replaced_count;
      replaced += "  " + TextOf(planned.target) + "  (копия: " + TextOf(planned.backup->filename()) + ")\n";
    } else {
      ++created_count;
      created += "  " + TextOf(planned.target) + "\n";
    }
  }
  for (const SkippedFile& skipped : plan.skipped) {
    if (skipped.reason.empty())
      ++unchanged_count;
    else
      refused += "  " + preview.files()[skipped.file].name + ": " + skipped.reason + "\n";
  }
  std::string text;
  if (created_count > 0) text += "Будут созданы (" + std::to_string(created_count) + "):\n" + created;
  if (replaced_count > 0)
    text += "Будут заменены, прежние файлы сохранятся как копии (" + std::to_string(replaced_count) + "):\n" +
            replaced;
  if (!refused.empty()) text += "Не будут записаны:\n" + refused;
  if (unchanged_count > 0) text += "Без изменений, не записываются: " + Counted(unchanged_count, kFiles) + "\n";
  if (plan.files.empty()) text += "Записывать нечего.\n";
  return text;
}

// Failures of single files are collected and the loop goes on; only a failure in Begin gives up
// the whole write. The steps of the writer must keep their order: Begin with the full list of
// targets, Place for each file, Finish, then Run for the result.
WriteRecord Write(const Preview& preview, const WritePlan& plan, const Progress& progress, std::stop_token stop) {
  WriteRecord record;
  if (plan.files.empty()) return record;
  // A plan with files implies a preview with files, so front() is valid after the return above.
  record.folder = preview.files().front().base;
  layout::RunWriter writer(record.folder, preview.settings());
  std::vector<fs::path> targets;
  for (const PlannedFile& planned : plan.files) targets.push_back(planned.target);
  // Nothing has been placed yet, so returning here leaves the outputs as they were. The record
  // then has an empty run and one failure.
  try {
    writer.Begin(targets);
  } catch (const fs::filesystem_error& e) {
    record.failures.push_back("не удалось записать в " + TextOf(record.folder) + ", какие файлы пишутся: " +
                              SystemErrorText(e.code()) + "; ничего не записано");
    return record;
  }
  const std::size_t total = plan.files.size();
  for (std::size_t i = 0; i < total; ++i) {
    // Checked between files, so a file is not abandoned halfway. Stopping at i = 2 of 5 means
    // files 0 and 1 were dealt with and 2 to 4 were not touched. The break still leads to Finish,
    // so what was written gets recorded.
    if (stop.stop_requested()) {
      record.stopped_at = i;
      break;
    }
    const PlannedFile& planned = plan.files[i];
    const LoadedFile& file = preview.files()[planned.file];
    // Time may have passed since the plan was made, while the user read the confirmation, so the
    // source is compared once more just before its output is placed.
    if (!StillAsLoaded(file)) {
      record.failures.push_back(file.name + ": " + RefusalText(layout::Refused{layout::Refusal::ChangedOnDisk}, file.path) +
                                ", не записан");
    } else {
      try {
        // Known before the write makes them; undo removes them again when empty.
        const std::vector<fs::path> missing = MissingFolders(planned.target);
        const layout::Placed placed = writer.Place(plan.rule, SourceOf(file), file.result);
        record.created_folders.insert(record.created_folders.end(), missing.begin(), missing.end());
        if (placed.outcome == layout::Outcome::IsTheSource)
          record.failures.push_back(file.name + ": " + RefusalText(layout::Refused{layout::Refusal::IsTheSource}, file.path) +
                                    ", не записан");
      } catch (const fs::filesystem_error& e) {
        layout::Refused refused{layout::Refusal::CannotWrite};
        refused.target = planned.target;
        refused.error = e.code();
        record.failures.push_back(file.name + ": " + RefusalText(refused, file.path));
      }
    }
    // Counts files dealt with, whether written or failed, so the progress reaches the total unless
    // the write is stopped.
    if (progress) progress(i + 1, total);
  }
  // The outputs are already in place by now, so a failure here is reported and the run is still
  // returned.
  try {
    writer.Finish();
  } catch (const std::exception& e) {
    record.failures.push_back("не удалось дополнить запись о файлах в " + TextOf(record.folder) + ": " + ErrorText(e));
  }
  record.run = writer.Run();
  return record;
}

std::optional<WriteRecord> LastWriteOf(const Preview& preview) {
  if (preview.files().empty()) return std::nullopt;
  return LastWriteIn(preview.files().front().base);
}

// Only the folder and the run are filled in. The list of created folders is not restored, so
// undoing such a record removes files but leaves their folders.
std::optional<WriteRecord> LastWriteIn(const fs::path& folder) {
  std::optional<layout::RecordedRun> run = layout::LastUndoableRun(folder);
  if (!run) return std::nullopt;
  WriteRecord record;
  record.folder = folder;
  record.run = std::move(*run);
  return record;
}

std::string SummaryText(const WriteRecord& record) {
  // A recorded file with a backup replaced another; the rest are new. With 5 files recorded and 2
  // backups the text says 3 new and 2 replaced.
  std::size_t replaced = 0;
  for (const layout::RecordedFile& file : record.run.files)
    if (!file.backup.empty()) ++replaced;
  const std::size_t written = record.run.files.size();
  std::string text = "Записано: " + Counted(written, kFiles) + " (новых: " + std::to_string(written - replaced) +
                     ", заменено с копией: " + std::to_string(replaced) + ")";
  if (!record.failures.empty()) text += "; не записано: " + Counted(record.failures.size(), kFiles);
  if (record.stopped_at) text += "; запись остановлена, остальные файлы не записаны";
  for (const std::string& failure : record.failures) text += "\n" + failure;
  return text;
}

UndoRecord Undo(const WriteRecord& record) {
  UndoRecord undo;
  // Files go first, since a folder can be removed only when it is empty.
  const layout::Undone undone = layout::UndoRun(record.folder, record.run);
  undo.removed = undone.removed;
  undo.restored = undone.restored;
  // An entry with an error could not be undone; one without an error was left because its contents
  // are no longer what was written.
  for (const auto& [target, error] : undone.left)
    undo.failures.push_back(error ? TextOf(target) + ": " + SystemErrorText(error)
                                  : TextOf(target) + " изменён после записи и оставлен как есть");
  // Innermost first; a folder that holds anything else stays.
  for (auto it = record.created_folders.rbegin(); it != record.created_folders.rend(); ++it) {
    std::error_code error;
    // Removing a folder that is not empty fails, and the error is dropped on purpose: that folder
    // is meant to stay.
    fs::remove(*it, error);
  }
  return undo;
}

std::string SummaryText(const UndoRecord& undo) {
  std::string text = "Запись отменена: удалено " + Counted(undo.removed, kFiles) + ", восстановлено " +
                     Counted(undo.restored, kFiles);
  for (const std::string& failure : undo.failures) text += "\n" + failure;
  return text;
}

}  // namespace presenter
