#include "adapt/job.h"

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "adapt/picture.h"
#include "adapt/report.h"
#include "layout/adapter.h"
#include "layout/file_io.h"
#include "layout/output.h"
#include "layout/stock_pair.h"
#include "layout/record.h"
#include "layout/scanner.h"
#include "layout/sha256.h"

namespace adapt {
namespace fs = std::filesystem;
namespace {

// Beside the sources and in a folder, outputs are named for the screen: the
// game loads NAME_16.xml on a screen wider than 4:3 and NAME.xml on others.

class Job {
 public:
  Job(const Options& options, std::ostream& out, std::ostream& err)
      : options_(options),
        rule_(layout::RuleForScreen(options.output, options.settings.to, options.suffix_given)),
        report_(out, err, options.report.has_value()),
        adapter_(options.settings) {
    if (!options.like.empty()) stock_.emplace(options.like);
  }

  int Run() {
    if (NamesFilesTheGameIgnores()) {
      report_.RunError(NotLoadedOn(options_.settings.to) +
                       ": for it, write NAME.xml into a folder with --out DIR or over the files with --in-place; "
                       "nothing written");
      report_.Flush();
      return kErrors;
    }
    WarnAboutTheRun();
    const layout::Sources sources = layout::CollectSources(options_.paths, rule_);
    counts_.found = sources.files.size();
    for (const auto& [path, problem] : sources.problems) report_.FileError(path.string(), 0, problem);
    if (!RefuseOwnOutputs(sources.files))
      for (const layout::SourceFile& source : sources.files) Adapt(source);
    for (const layout::Override& unused : adapter_.Unapplied())
      report_.FileWarning("--role " + layout::TextOf(unused), 0, "matches no element of the files adapted");
    if (!options_.dry_run) SaveRecords();
    if (options_.report) WriteReport();
    report_.Summary(counts_, options_.dry_run);
    if (report_.Errors() > 0) return kErrors;
    return report_.Warnings() > 0 ? kWarnings : kClean;
  }

 private:
  // NAME_16.xml beside NAME.xml, unasked, for a screen the game would not
  // load it on.
  bool NamesFilesTheGameIgnores() const {
    return layout::WritesUnloadedFiles(rule_, options_.settings.to, options_.suffix_given);
  }

  static std::string NotLoadedOn(const layout::Resolution& screen) {
    return "the game loads NAME" + std::string(layout::kWideSuffix) + ".xml only on screens wider than 4:3, and " +
           layout::ResolutionText(screen) + " is not";
  }

  void WarnAboutTheRun() {
    const layout::Settings& s = options_.settings;
    if (layout::ChangesHeights(s.kind, adapter_.conversion()))
      report_.RunWarning("--kind " + std::string(layout::NameOf(s.kind)) +
                         " changes y and heights, but the game draws every layout on a canvas 768 high at "
                         "every resolution: --kind x(y), the default, changes only x and widths");
    if (rule_.destination == layout::Destination::Suffix && rule_.suffix == layout::kWideSuffix &&
        !layout::LoadsWideFiles(s.to))
      report_.RunWarning(NotLoadedOn(s.to));
  }

  void Refuse(const std::string& name, std::size_t line, const std::string& why) {
    ++counts_.refused;
    report_.FileError(name, line, why + "; nothing written");
  }

  void Skipped(Skip why, const std::string& line) {
    ++counts_.skipped[static_cast<std::size_t>(why)];
    report_.Say(line);
  }

  // A run that meets files its in-place runs wrote refuses them and writes
  // nothing at all: decided for every file before any is written.
  bool RefuseOwnOutputs(const std::vector<layout::SourceFile>& sources) {
    std::size_t met = 0;
    for (const layout::SourceFile& source : sources) {
      const std::vector<const Recorded*> records = RecordsAbove(source.file);
      if (records.empty()) continue;
      std::string digest;
      try {
        digest = layout::Sha256Hex(layout::ReadWholeFile(source.file));
      } catch (const fs::filesystem_error&) {
        continue;  // reported when it is adapted
      }
      if (const auto [record, file] = Find(records, digest); file) {
        ++met;
        const fs::path backup = (record->folder / file->backup).lexically_proximate(fs::current_path());
        Refuse(source.file.string(), 0,
               "written by this program in place on " + file->when + " (" + file->settings +
                   "): adapting it again would apply the change twice; to restore it as it was, rename its "
                   "backup " + backup.string() + " to " + source.file.filename().string());
      }
    }
    if (met == 0) return false;
    counts_.skipped[static_cast<std::size_t>(Skip::HeldBack)] = counts_.found - met;
    report_.Say("nothing written: the files refused above were adapted before (see " +
                std::string(layout::kRecordName) + " in their folder)");
    return true;
  }

  struct Recorded {
    fs::path folder;
    std::vector<layout::RecordedFile> files;
  };

  static std::pair<const Recorded*, const layout::RecordedFile*> Find(const std::vector<const Recorded*>& records,
                                                                      const std::string& digest) {
    for (const Recorded* record : records)
      for (const layout::RecordedFile& file : record->files)
        if (file.digest == digest) return {record, &file};
    return {nullptr, nullptr};
  }

  // The records in the file's folder and the folders above it: a file
  // adapted with its whole folder is known when named alone.
  std::vector<const Recorded*> RecordsAbove(const fs::path& file) {
    std::vector<const Recorded*> found;
    std::error_code error;
    fs::path folder = fs::absolute(file, error).parent_path();
    for (;;) {
      auto [it, added] = records_.try_emplace(folder);
      if (added) {
        it->second.folder = folder;
        try {
          it->second.files = layout::ReadRecord(folder);
        } catch (const fs::filesystem_error& e) {
          report_.FileError((folder / layout::kRecordName).string(), 0, "cannot read: " + e.code().message());
        }
      }
      if (!it->second.files.empty()) found.push_back(&it->second);
      if (!folder.has_relative_path()) return found;
      folder = folder.parent_path();
    }
  }

  void Adapt(const layout::SourceFile& source) {
    const std::string name = source.file.string();
    if (source.adapted_name && !options_.from_given)
      return Refuse(name, 0,
                    "its name says it is adapted already (the game loads NAME" + std::string(layout::kWideSuffix) +
                        ".xml on wide screens): adapting it again would apply the change twice; to adapt it "
                        "from the screen it was made for, name that screen with --from (such as --from 1280x800)");
    std::error_code error;
    if (fs::file_size(source.file, error) > layout::kLargestFile && !error)
      return Refuse(name, 0, "larger than " + std::to_string(layout::kLargestFile >> 20) + " MiB: not a layout file");
    try {
      bytes_ = layout::ReadWholeFile(source.file);
    } catch (const fs::filesystem_error& e) {
      return Refuse(name, 0, "cannot read: " + e.code().message());
    }
    std::optional<layout::StockMatch> stock;
    if (stock_) stock = stock_->Find(source.file.lexically_relative(source.base).generic_string());
    const layout::FileResult& result = adapter_.Adapt(source.file.generic_string(), bytes_, stock ? &*stock : nullptr);
    if (!result.Accepted()) return Refuse(name, result.error->line, result.error->message);
    report_.Values(name, result);
    if (options_.picture) DrawPicture(*options_.picture, source, result, options_.settings, report_);
    Place(source, result);
  }

  void Place(const layout::SourceFile& source, const layout::FileResult& result) {
    const std::string name = source.file.string();
    const bool in_place = rule_.destination == layout::Destination::InPlace;
    const bool suffixed = rule_.destination == layout::Destination::Suffix || rule_.suffix_in_folder;
    if (result.Changes() == 0 && in_place) return Skipped(Skip::Unchanged, name + ": nothing to change");
    if (result.Changes() == 0 && suffixed)
      return Skipped(Skip::SameAsBase, name + ": " + layout::TargetFor(rule_, source).filename().string() +
                                        " would equal it, not written: the game falls back to it by itself");
    layout::Placed placed;
    try {
      placed = layout::PlaceOutput(rule_, source, result, options_.dry_run);
    } catch (const fs::filesystem_error& e) {
      return Refuse(name, 0, "cannot write " + layout::TargetFor(rule_, source).string() + ": " + e.code().message());
    }
    const std::string target = placed.target.string();
    switch (placed.outcome) {
      case layout::Outcome::IsTheSource:
        return Refuse(name, 0, "the output " + target + " would be the file itself; use --in-place or --out DIR");
      case layout::Outcome::LeftAlone:
        ++counts_.skipped[static_cast<std::size_t>(Skip::Exists)];
        report_.FileWarning(name, 0, target + " exists and is left alone" + LeftAloneAdvice(suffixed));
        return;
      case layout::Outcome::Written:
      case layout::Outcome::Replaced:
        break;
    }
    ++counts_.written;
    const bool replaced = placed.outcome == layout::Outcome::Replaced;
    if (options_.dry_run)
      report_.Say("would write " + target + (replaced ? ", keeping the old one as a backup" : ""));
    else if (replaced && !in_place)
      report_.Say("replaced " + target + ", the old one kept as " + placed.backup.string());
    if (in_place && !options_.dry_run) Remember(source, result, placed);
  }

  std::string LeftAloneAdvice(bool suffixed) const {
    const std::string wide(layout::kWideSuffix);
    if (suffixed && rule_.suffix == wide)
      return ": it may be the game makers' own widescreen file, which --like DIR learns from; --overwrite "
             "replaces it, keeping it as NAME" + wide + ".bak";
    return " (--overwrite replaces it, keeping it as a backup)";
  }

  // What an in-place run wrote, for the record in the folder it was given.
  void Remember(const layout::SourceFile& source, const layout::FileResult& result, const layout::Placed& placed) {
    layout::Sha256 digest;
    result.WriteOutput(digest);
    layout::RecordedRun& run = runs_[source.base];
    run.files.push_back({layout::HexOf(digest.Finish()), {}, {}, source.file.lexically_relative(source.base),
                         placed.backup.lexically_relative(source.base)});
  }

  void SaveRecords() {
    const std::string when = layout::TimeText(std::chrono::system_clock::now());
    for (auto& [folder, run] : runs_) {
      run.when = when;
      run.settings = layout::SettingsText(options_.settings);
      try {
        layout::AppendToRecord(folder, run);
      } catch (const fs::filesystem_error& e) {
        report_.FileError((folder / layout::kRecordName).string(), 0,
                          "cannot write the record of the files written in place (" + e.code().message() +
                              "): a later run will not know them");
      }
    }
  }

  void WriteReport() {
    try {
      if (fs::exists(*options_.report)) layout::KeepBackup(*options_.report);
      layout::WriteAtomically(*options_.report, report_.Csv());
    } catch (const fs::filesystem_error& e) {
      report_.FileError(options_.report->string(), 0, "cannot write the report: " + e.code().message());
    }
  }

  const Options& options_;
  layout::OutputRule rule_;
  Report report_;
  layout::Adapter adapter_;
  std::optional<layout::StockFolder> stock_;
  std::string bytes_;
  FileCounts counts_;
  std::map<fs::path, Recorded> records_;            // by absolute folder
  std::map<fs::path, layout::RecordedRun> runs_;  // by the folder given
};

}  // namespace

int Run(const Options& options, std::ostream& out, std::ostream& err) { return Job(options, out, err).Run(); }

}  // namespace adapt
