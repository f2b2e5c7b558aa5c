#include "presenter/writing.h"

#include <chrono>
#include <iterator>
#include <string_view>
#include <system_error>

#include "layout/file_io.h"
#include "layout/record.h"
#include "layout/sha256.h"
#include "presenter/texts.h"

namespace filewin {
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
  std::vector<fs::path> missing;
  std::error_code error;
  for (fs::path folder = path.parent_path(); !folder.empty() && !fs::exists(folder, error);
       folder = folder.parent_path()) {
    missing.insert(missing.begin(), folder);
    if (folder == folder.parent_path()) break;
  }
  return missing;
}

bool StillAsLoaded(const LoadedFile& file) {
  try {
    return layout::ReadWholeFile(file.path) == file.bytes;
  } catch (const fs::filesystem_error&) {
    return false;
  }
}

bool StillHolds(const fs::path& target, const std::string& digest) {
  try {
    return layout::Sha256Hex(layout::ReadWholeFile(target)) == digest;
  } catch (const fs::filesystem_error&) {
    return false;
  }
}

// Adds the write to the record of the folder its files were loaded from.
void Remember(WriteRecord& record, const Preview& preview) {
  const fs::path folder = preview.files().front().base;
  layout::RecordedRun run{layout::TimeText(std::chrono::system_clock::now()), layout::SettingsText(preview.settings()),
                          {}};
  for (const WrittenFile& file : record.files) {
    fs::path backup = file.backup ? file.backup->lexically_relative(folder) : fs::path();
    run.files.push_back({file.digest, run.when, run.settings, file.target.lexically_relative(folder), std::move(backup)});
  }
  try {
    layout::AppendToRecord(folder, run);
  } catch (const std::exception& e) {
    record.failures.push_back("не удалось дополнить запись о файлах в " + TextOf(folder) + ": " + ErrorText(e));
  }
}

}  // namespace

WritePlan PlanWrite(const Preview& preview, Target target, const fs::path& folder) {
  WritePlan plan;
  const layout::Resolution& screen = preview.settings().to;
  plan.rule = layout::RuleForScreen(RuleFor(target, folder), screen, /*own_suffix=*/false);
  const bool unloaded = layout::WritesUnloadedFiles(plan.rule, screen, /*own_suffix=*/false);
  const LoadedFiles& files = preview.files();
  for (std::uint32_t f = 0; f < files.size(); ++f) {
    const LoadedFile& file = files[f];
    if (!file.refusal.empty()) {
      plan.skipped.push_back({f, file.refusal});
      continue;
    }
    if (file.result.Changes() == 0) {
      plan.skipped.push_back({f, {}});
      continue;
    }
    if (unloaded) {
      plan.skipped.push_back({f, "игра не загружает файлы _16 на экране не шире 4:3: запишите в папку или на место"});
      continue;
    }
    if (target == Target::Folder && folder.empty()) {
      plan.skipped.push_back({f, "не выбрана папка для записи"});
      continue;
    }
    const layout::Placed placed = layout::PlaceOutput(plan.rule, SourceOf(file), file.result, /*dry_run=*/true);
    if (placed.outcome == layout::Outcome::IsTheSource) {
      plan.skipped.push_back({f, "запись пришлась бы на сам исходный файл"});
      continue;
    }
    PlannedFile planned{f, placed.target, std::nullopt};
    if (placed.outcome == layout::Outcome::Replaced) planned.backup = layout::NextBackupName(planned.target);
    plan.files.push_back(std::move(planned));
  }
  return plan;
}

std::string ConfirmationText(const Preview& preview, const WritePlan& plan) {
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

WriteRecord Write(const Preview& preview, const WritePlan& plan, const Progress& progress, std::stop_token stop) {
  WriteRecord record;
  const std::size_t total = plan.files.size();
  for (std::size_t i = 0; i < total; ++i) {
    if (stop.stop_requested()) {
      record.stopped_at = i;
      break;
    }
    const PlannedFile& planned = plan.files[i];
    const LoadedFile& file = preview.files()[planned.file];
    const std::string output = file.result.Output();
    if (!StillAsLoaded(file)) {
      record.failures.push_back(file.name + ": файл изменился после загрузки, не записан");
    } else {
      try {
        // Known before the write makes them; undo removes them again when empty.
        const std::vector<fs::path> missing = MissingFolders(planned.target);
        const layout::Placed placed = layout::PlaceOutput(plan.rule, SourceOf(file), file.result, /*dry_run=*/false);
        record.created_folders.insert(record.created_folders.end(), missing.begin(), missing.end());
        std::optional<fs::path> backup;
        if (placed.outcome == layout::Outcome::Replaced) backup = placed.backup;
        if (placed.outcome == layout::Outcome::Written || placed.outcome == layout::Outcome::Replaced)
          record.files.push_back({placed.target, std::move(backup), layout::Sha256Hex(output)});
        else
          record.failures.push_back(file.name + ": запись пришлась бы на сам исходный файл, не записан");
      } catch (const fs::filesystem_error& e) {
        record.failures.push_back(file.name + ": не удалось записать " + TextOf(planned.target) + ": " +
                                  SystemErrorText(e.code()));
      }
    }
    if (progress) progress(i + 1, total);
  }
  if (!record.files.empty()) Remember(record, preview);
  return record;
}

std::optional<WriteRecord> LastWriteOf(const Preview& preview) {
  if (preview.files().empty()) return std::nullopt;
  return LastWriteIn(preview.files().front().base);
}

std::optional<WriteRecord> LastWriteIn(const fs::path& folder) {
  std::vector<layout::RecordedFile> files;
  try {
    files = layout::ReadRecord(folder);
  } catch (const std::exception&) {
    return std::nullopt;
  }
  if (files.empty()) return std::nullopt;
  // The last run's files stand together at the end of the record.
  const layout::RecordedFile& last = files.back();
  auto first = files.end();
  while (first != files.begin() && std::prev(first)->when == last.when && std::prev(first)->settings == last.settings)
    --first;
  WriteRecord record;
  for (auto it = first; it != files.end(); ++it) {
    const fs::path target = (folder / it->file).lexically_normal();
    if (!StillHolds(target, it->digest)) continue;
    std::optional<fs::path> backup;
    if (!it->backup.empty()) backup = (folder / it->backup).lexically_normal();
    record.files.push_back({target, std::move(backup), it->digest});
  }
  if (record.files.empty()) return std::nullopt;
  return record;
}

std::string SummaryText(const WriteRecord& record) {
  std::size_t replaced = 0;
  for (const WrittenFile& file : record.files)
    if (file.backup) ++replaced;
  std::string text = "Записано: " + Counted(record.files.size(), kFiles) + " (новых: " +
                     std::to_string(record.files.size() - replaced) + ", заменено с копией: " +
                     std::to_string(replaced) + ")";
  if (!record.failures.empty()) text += "; не записано: " + Counted(record.failures.size(), kFiles);
  if (record.stopped_at) text += "; запись остановлена, остальные файлы не записаны";
  for (const std::string& failure : record.failures) text += "\n" + failure;
  return text;
}

UndoRecord Undo(const WriteRecord& record) {
  UndoRecord undo;
  for (auto it = record.files.rbegin(); it != record.files.rend(); ++it) {
    const WrittenFile& written = *it;
    try {
      if (!StillHolds(written.target, written.digest)) {
        undo.failures.push_back(TextOf(written.target) + " изменён после записи и оставлен как есть");
        continue;
      }
      if (written.backup) {
        // The backup is the replaced file itself: renaming it back is atomic.
        fs::rename(*written.backup, written.target);
        ++undo.restored;
      } else {
        fs::remove(written.target);
        ++undo.removed;
      }
    } catch (const fs::filesystem_error& e) {
      undo.failures.push_back(TextOf(written.target) + ": " + SystemErrorText(e.code()));
    }
  }
  // Innermost first; a folder that holds anything else stays.
  for (auto it = record.created_folders.rbegin(); it != record.created_folders.rend(); ++it) {
    std::error_code error;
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

}  // namespace filewin
