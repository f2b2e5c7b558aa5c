/*
 * Carries out one run from parsed options to exit code: it gathers the sources, adapts each in
 * memory, places the results and reports what happened. A file passes through Adapt, for some
 * ultrawide runs through Carry, then Adapted, Place and Write, and leaves early through Refuse or
 * Skipped. The layout library answers with codes, which the text functions turn into sentences for
 * the shared Report. The output rule, the counts and the current file's bytes are members that
 * these steps share. Checks on the whole run come before the first write, and the writers' records
 * are finished after the last one.
 */
#include "adapt/job.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "adapt/picture.h"
#include "adapt/report.h"
#include "layout/adapter.h"
#include "layout/engine_files.h"
#include "layout/file_io.h"
#include "layout/output.h"
#include "layout/record.h"
#include "layout/run.h"
#include "layout/scanner.h"
#include "layout/sha256.h"
#include "layout/stock_pair.h"
#include "layout/ultrawide.h"

namespace adapt {
namespace fs = std::filesystem;
namespace {

// The run's codes in the command line's words.
std::string RefusalText(const layout::Refused& refused, const layout::SourceFile& source) {
  // Some cases read a field that belongs to their code: NotALayout dereferences reason and
  // WrittenBefore dereferences written, so whoever builds such a Refused must set that field
  // first.
  switch (refused.why) {
    case layout::Refusal::AdaptedName:
      return "its name says it is adapted already (the game loads NAME" + std::string(layout::kWideSuffix) +
             ".xml on wide screens): adapting it again would apply the change twice; to adapt it from the screen "
             "it was made for, name that screen with --from (such as --from 1280x800)";
    case layout::Refusal::TooLarge:
      // The shift turns bytes into whole MiB, rounding down: 67108864 >> 20 gives 64.
      return "larger than " + std::to_string(layout::kLargestFile >> 20) + " MiB: not a layout file";
    case layout::Refusal::Unreadable: return "cannot read: " + refused.error.message();
    case layout::Refusal::NotALayout: return layout::EnglishText(*refused.reason);
    case layout::Refusal::NotXmlName: return "not a layout file: the game loads layouts from .xml files only";
    case layout::Refusal::WrittenBefore: {
      // An empty backup name means nothing stood there before the write, so undoing it is a
      // deletion. Otherwise the backup holds the old content and has to be renamed back.
      const layout::WrittenBefore& written = *refused.written;
      const std::string when = "written by this program " + std::string(written.file.backup.empty() ? "" : "in place ") +
                               "on " + written.run.when + " (" + written.run.settings +
                               "): adapting it again would apply the change twice; ";
      if (written.file.backup.empty()) return when + "it did not exist before the write: delete it to be rid of it";
      // Shown from the current folder so that it can be typed as it stands: /mod/ui/a.xml.bak seen
      // from /mod becomes ui/a.xml.bak. Where no relative form exists, as when the folder was
      // given as a relative path, lexically_proximate returns the path unchanged.
      const fs::path backup = (written.folder / written.file.backup).lexically_proximate(fs::current_path());
      return when + "to restore it as it was, rename its backup " + backup.string() + " to " +
             source.file.filename().string();
    }
    case layout::Refusal::IsTheSource:
      return "the output " + refused.target.string() + " would be the file itself; use --in-place or --out DIR";
    case layout::Refusal::CannotWrite:
      return "cannot write " + refused.target.string() + ": " + refused.error.message();
    case layout::Refusal::ChangedOnDisk: return "changed on disk while it was adapted";
  }
  // Reached by a code without a case above. The switch has no default, so compilers that warn of
  // unhandled enumerators can point here when a Refusal is added.
  return {};
}

// Shared by the refusal of a whole run and the WideNotLoaded warning, so that both give the same
// reason.
std::string NotLoadedOn(const layout::Resolution& screen) {
  return "the game loads NAME" + std::string(layout::kWideSuffix) + ".xml only on screens wider than 4:3, and " +
         layout::ResolutionText(screen) + " is not";
}

// The settings are passed in because they differ within a run: for a file carried on from
// NAME_16.xml, Adapted hands over those of carry_, not those of the options.
std::string WarningText(const layout::Warned& warned, const layout::Settings& settings, const layout::OutputRule& rule) {
  switch (warned.what) {
    case layout::RunWarning::ChangesHeights:
      return "--kind " + std::string(layout::NameOf(settings.kind)) +
             " changes y and heights, but the game draws every layout on a canvas 768 high at every resolution: "
             "--kind x(y), the default, changes only x and widths";
    case layout::RunWarning::WideNotLoaded: return NotLoadedOn(settings.to);
    case layout::RunWarning::RoleUnmatched: return "matches no element of the files adapted";
    case layout::RunWarning::StockMissing: return "--like " + warned.folder.string() + ": no such folder";
    case layout::RunWarning::OddFromScreen:
    case layout::RunWarning::OddToScreen: {
      // Both codes share one sentence; this flag picks the option's name and its screen together,
      // so the two cannot disagree.
      const bool from = warned.what == layout::RunWarning::OddFromScreen;
      return std::string(from ? "--from " : "--to ") + layout::ResolutionText(from ? settings.from : settings.to) +
             " is no screen's resolution (a side over 16384 pixels, or wider than 8:1): check it";
    }
    case layout::RunWarning::EngineLoadsOther: {
      // Built in three steps: the file the engine loads on the new screen, the one it falls back
      // to if there is one, and the name this run writes. For anomaly on 21:9 with outputs named
      // NAME_16.xml, that is NAME_21.xml, then NAME.xml as the 4:3 file, then NAME_16.xml.
      const layout::ScreenFile loaded = layout::FileFor(settings.engine, settings.to);
      std::string text = "--engine " + std::string(layout::NameOf(settings.engine)) + " loads NAME" +
                         std::string(layout::SuffixOf(loaded)) + ".xml on " + layout::ResolutionText(settings.to);
      if (const auto fallback = layout::FallbackOf(settings.engine, loaded))
        text += " (without it NAME" + std::string(layout::SuffixOf(*fallback)) + ".xml" +
                (*fallback == layout::ScreenFile::Base ? ", the 4:3 file" : "") + ")";
      return text + ", not the NAME" + rule.suffix + ".xml written";
    }
    case layout::RunWarning::UnquotedValue:
      return "a value without quotes: --engine " + std::string(layout::NameOf(settings.engine)) +
             " refuses to load the file, and its output; put the value in quotes";
    case layout::RunWarning::StockWithoutPairs:
      return "--like " + warned.folder.string() + ": no NAME.xml with its NAME" + std::string(layout::kWideSuffix) +
             ".xml here, nor under configs/ui or gamedata/configs/ui: nothing to learn from";
  }
  return {};
}

// Beside the sources and in a folder, outputs are named for the screen: the
// game loads NAME_16.xml on a screen wider than 4:3 and NAME.xml on others;
// the engines that load NAME_21.xml on ultrawide screens get that, made from
// the NAME_16.xml beside the source where there is one.
class Job {
 public:
  Job(const Options& options, std::ostream& out, std::ostream& err)
      : options_(options),
        rule_(layout::RuleForScreen(options.output, options.settings.to, options.suffix_given,
                                    options.settings.engine)),
        report_(out, err, options.report.has_value()),
        adapter_(options.settings) {
    // From here on, a filled carry_ is the sign of a run that makes NAME_21.xml; Adapt, Place and
    // Unapplied test it instead of asking the rule again.
    if (layout::CarriesFromWide(rule_)) carry_.emplace(layout::CarrySettings(options.settings));
  }

  // The order of the steps matters. Unmatched roles are known only once the files have been
  // adapted, the CSV is written after the messages it should hold, and the exit code is read last
  // so that a failed record or report still counts as an error.
  int Run() {
    // Ends the run before sources are looked for. Neither WriteReport nor Summary is reached on
    // this path, so the report is flushed here.
    if (NamesFilesTheGameIgnores()) {
      report_.RunError(NotLoadedOn(options_.settings.to) +
                       ": for it, write NAME.xml into a folder with --out DIR or over the files with --in-place; "
                       "nothing written");
      report_.Flush();
      return kErrors;
    }
    WarnAboutTheRun();
    const layout::Sources sources = layout::CollectSources(options_.paths, rule_);
    // Counts the sources collected. A path that gave a problem is reported as an error below but
    // adds nothing to this number.
    counts_.found = sources.files.size();
    for (const auto& [path, problem] : sources.problems) report_.FileError(path.string(), 0, problem);
    // A dry run must leave the folders as they are, so leftovers stay too.
    if (!options_.dry_run) CleanUpInterruptedWrites(sources.files);
    if (!RefuseOwnOutputs(sources.files))
      for (const layout::SourceFile& source : sources.files) Adapt(source);
    for (const layout::Override& unused : Unapplied())
      report_.FileWarning("--role " + layout::TextOf(unused), 0,
                          WarningText({layout::RunWarning::RoleUnmatched, unused, {}}, options_.settings, rule_));
    FinishWriters();
    if (options_.report) WriteReport();
    report_.Summary(counts_, options_.dry_run);
    // Errors outrank warnings: three warnings and one error give 2, not 1.
    if (report_.Errors() > 0) return kErrors;
    return report_.Warnings() > 0 ? kWarnings : kClean;
  }

 private:
  // The roles no file matched, adapted or carried on to NAME_21.xml.
  std::vector<layout::Override> Unapplied() const {
    // In a run with carry_, some files go through adapter_ and others through carry_, so a role is
    // unmatched only if both list it.
    std::vector<layout::Override> unused = adapter_.Unapplied();
    if (!carry_) return unused;
    const std::vector<layout::Override> carried = carry_->Unapplied();
    // Keeps the roles found in both lists, compared by their text. With roles A and B, if adapter_
    // matched A and carry_ matched B, the lists are {B} and {A} and nothing is left to warn about.
    std::erase_if(unused, [&carried](const layout::Override& role) {
      return std::none_of(carried.begin(), carried.end(), [&role](const layout::Override& other) {
        return layout::TextOf(other) == layout::TextOf(role);
      });
    });
    return unused;
  }

  // NAME_16.xml beside NAME.xml, unasked, for a screen the game would not
  // load it on.
  bool NamesFilesTheGameIgnores() const {
    return layout::WritesUnloadedFiles(rule_, options_.settings.to, options_.suffix_given);
  }

  // Must run before the first Adapt, since it is what fills stock_.
  void WarnAboutTheRun() {
    const layout::Settings& s = options_.settings;
    for (const layout::Warned& warned : layout::SettingsWarnings(s, adapter_.conversion(), rule_, options_.suffix_given))
      report_.RunWarning(WarningText(warned, s, rule_));
    if (options_.like.empty()) return;
    const layout::StockCheck stock = layout::CheckStockFolder(options_.like);
    // A stock folder that cannot be used is a warning, not the end of the run: stock_ stays empty
    // and the files are adapted without it.
    if (stock.problem) return report_.RunWarning(WarningText(*stock.problem, s, rule_));
    stock_.emplace(stock.folder);
  }

  // Sources found under one folder share the same base, and insert reports true just for the first
  // of them, so forty files from one folder cause a single clean-up.
  void CleanUpInterruptedWrites(const std::vector<layout::SourceFile>& sources) {
    std::set<fs::path> folders;
    for (const layout::SourceFile& source : sources)
      if (folders.insert(source.base).second)
        for (const fs::path& left : layout::RemoveWhatAWriteLeft(source.base))
          report_.Say("removed " + left.string() + ", left by a write that was interrupted");
  }

  // The common end for a file that is turned down; callers return right after it. Its text
  // promises that nothing was written, so it must not be used once an output is in place.
  void Refuse(const layout::SourceFile& source, const layout::Refused& refused) {
    ++counts_.refused;
    report_.FileError(source.file.string(), refused.line, RefusalText(refused, source) + "; nothing written");
  }

  // For skips that are plain news, passed to Say. An output left alone is counted directly in
  // Place instead, because it also deserves a warning.
  void Skipped(layout::Skip why, const std::string& line) {
    counts_.Skipped(why);
    report_.Say(line);
  }

  // A run that meets files its in-place runs wrote refuses them and writes
  // nothing at all: decided for every file before any is written.
  bool RefuseOwnOutputs(const std::vector<layout::SourceFile>& sources) {
    layout::Records records;
    std::size_t met = 0;
    for (const layout::SourceFile& source : sources) {
      // Passed as a function so that the file is read and hashed only if the check asks for its
      // digest.
      const auto digest = [&source] { return layout::Sha256Hex(layout::ReadWholeFile(source.file)); };
      if (const std::optional<layout::Refused> refused = layout::RefusedAsWrittenBefore(source, digest, records)) {
        ++met;
        Refuse(source, *refused);
      }
    }
    if (met == 0) return false;
    // The files that were not refused are counted as held back: with 12 found and 3 met, 9 go here
    // while Refuse has already counted the 3.
    counts_.skipped[static_cast<std::size_t>(layout::Skip::HeldBack)] = counts_.found - met;
    report_.Say("nothing written: the files refused above were adapted before (see " +
                std::string(layout::kRecordName) + " in their folder)");
    return true;
  }

  void Adapt(const layout::SourceFile& source) {
    std::variant<std::string, layout::Refused> read = layout::ReadSource(source, options_.from_given);
    if (const auto* refused = std::get_if<layout::Refused>(&read)) return Refuse(source, *refused);
    // Kept in a member because later steps need the text again: Carry pairs it with NAME_16.xml,
    // and Place hands it to LoadedAnyway.
    bytes_ = std::move(std::get<std::string>(read));
    // The key for finding the stock counterpart: /mod/ui/a/b.xml under the base /mod/ui becomes
    // a/b.xml, with forward slashes on Windows too.
    const std::string relative = source.file.lexically_relative(source.base).generic_string();
    std::error_code error;
    // The overload with an error code does not throw: a NAME_16.xml that is missing or cannot be
    // examined counts as absent, and the source itself is adapted below.
    if (const fs::path wide = layout::SiblingOf(source.file, layout::ScreenFile::Wide);
        carry_ && fs::is_regular_file(wide, error))
      return Carry(source, {wide, source.base, true}, relative);
    std::optional<layout::StockMatch> stock;
    if (stock_) stock = stock_->Find(relative);
    // Without a stock match the adapter gets a null pointer. When there is one, the pointer refers
    // to the local above, which has to outlive this call.
    const layout::FileResult& result = adapter_.Adapt(source.file.generic_string(), bytes_, stock ? &*stock : nullptr);
    Adapted(source, source, result, options_.settings, {options_.settings.from, options_.settings.to});
  }

  // The source's NAME_21.xml made from its NAME_16.xml, by each element's
  // anchor as the makers' NAME_21.xml show it (--like) or else as NAME_16.xml
  // was made of NAME.xml.
  void Carry(const layout::SourceFile& source, const layout::SourceFile& wide, const std::string& relative) {
    // NAME_16.xml bears the name of an adapted file, which is refused unless its screen was named
    // with --from. Here its screen is known, so the flag is set whatever the user gave.
    std::variant<std::string, layout::Refused> read = layout::ReadSource(wide, /*from_given=*/true);
    if (const auto* refused = std::get_if<layout::Refused>(&read)) return Refuse(wide, *refused);
    wide_bytes_ = std::move(std::get<std::string>(read));
    std::optional<layout::StockMatch> pair;
    if (stock_) pair = stock_->FindUltrawide(relative);
    // The stock pair comes first, and the source's own two files serve when there is none. The
    // dereference below relies on one of them having given a pair.
    if (!pair) pair = layout::CarryPair(bytes_, wide_bytes_);
    const layout::FileResult& result = carry_->Adapt(wide.file.generic_string(), wide_bytes_, &*pair);
    Adapted(source, wide, result, carry_->settings(), {layout::kWideScreen, options_.settings.to});
  }

  // `read` is the file adapted: the source, or the NAME_16.xml its
  // NAME_21.xml is made from; the picture shows it on the screens it is for.
  void Adapted(const layout::SourceFile& source, const layout::SourceFile& read, const layout::FileResult& result,
               const layout::Settings& settings, const scene::Screens& screens) {
    // A result that was not accepted carries its error, whose line and reason become a refusal. It
    // is reported against the file read, since the line number belongs to that file and not to the
    // source.
    if (!result.Accepted()) {
      layout::Refused refused{layout::Refusal::NotALayout, result.error->line};
      refused.reason = result.error->reason;
      return Refuse(read, refused);
    }
    report_.Values(read.file.string(), result, settings.from);
    if (const std::optional<layout::Warned> unquoted = layout::UnquotedWarning(settings.engine, read.file, result))
      report_.FileWarning(read.file.string(), unquoted->line, WarningText(*unquoted, settings, rule_));
    // Drawn before Place and without regard to dry_run, so a file that is then skipped or refused
    // there still gets its picture.
    if (options_.picture) DrawPicture(*options_.picture, source, result, settings, screens, report_);
    Place(source, result);
  }

  // Decides whether the output is worth writing, then writes it and reports the outcome. An
  // unchanged file bound for a folder under its own name passes the tests below and is written.
  void Place(const layout::SourceFile& source, const layout::FileResult& result) {
    const std::string name = source.file.string();
    const bool in_place = rule_.destination == layout::Destination::InPlace;
    const bool suffixed = rule_.destination == layout::Destination::Suffix || rule_.suffix_in_folder;
    if (result.Changes() == 0 && in_place) return Skipped(layout::Skip::Unchanged, name + ": nothing to change");
    // Here the output is compared with what the engine would load without it; having no changes is
    // not enough. On anomaly, a carried result without changes equals NAME_16.xml, but the engine
    // falls back to NAME.xml, so the file is still needed.
    if (carry_) {
      if (const std::optional<fs::path> loaded =
              layout::LoadedAnyway(options_.settings.engine, source.file, bytes_, result.Output()))
        return Skipped(layout::Skip::SameAsBase, name + ": " + layout::TargetFor(rule_, source).filename().string() +
                                                     " would equal " + loaded->filename().string() +
                                                     ", not written: --engine " +
                                                     std::string(layout::NameOf(options_.settings.engine)) +
                                                     " loads that by itself");
    } else if (result.Changes() == 0 && suffixed) {
      return Skipped(layout::Skip::SameAsBase,
                     name + ": " + layout::TargetFor(rule_, source).filename().string() +
                         " would equal it, not written: the game falls back to it by itself");
    }
    layout::Placed placed;
    // A file system error is turned into a refusal of this one file, so the loop in Run goes on
    // with the next.
    try {
      placed = Write(source, result);
    } catch (const fs::filesystem_error& e) {
      layout::Refused refused{layout::Refusal::CannotWrite};
      refused.target = layout::TargetFor(rule_, source);
      refused.error = e.code();
      return Refuse(source, refused);
    }
    const std::string target = placed.target.string();
    switch (placed.outcome) {
      case layout::Outcome::IsTheSource: {
        layout::Refused refused{layout::Refusal::IsTheSource};
        refused.target = placed.target;
        return Refuse(source, refused);
      }
      // Counted as a skip and also warned about, so an otherwise clean run ends with kWarnings.
      case layout::Outcome::LeftAlone:
        counts_.Skipped(layout::Skip::Exists);
        report_.FileWarning(name, 0, target + " exists and is left alone" + LeftAloneAdvice(suffixed));
        return;
      case layout::Outcome::Written:
      case layout::Outcome::Replaced:
        break;
    }
    // In a dry run this counts the files that would be written; Summary is told of the dry run
    // along with the counts.
    ++counts_.written;
    const bool replaced = placed.outcome == layout::Outcome::Replaced;
    // In a real run a new output is placed without a message, and so is a replacement made in
    // place; elsewhere a replacement names the backup of the old file.
    if (options_.dry_run)
      report_.Say("would write " + target + (replaced ? ", keeping the old one as a backup" : ""));
    else if (replaced && !in_place)
      report_.Say("replaced " + target + ", the old one kept as " + placed.backup.string());
  }

  // In place, each folder given has a writer of its own, which notes the
  // file about to be written and records what it wrote; elsewhere the
  // sources' folders are left untouched.
  layout::Placed Write(const layout::SourceFile& source, const layout::FileResult& result) {
    // A dry run takes this path even for --in-place, so no writer is made and no file is noted as
    // about to be written.
    if (options_.dry_run || rule_.destination != layout::Destination::InPlace)
      return layout::PlaceOutput(rule_, source, result, options_.dry_run);
    auto [it, added] = writers_.try_emplace(source.base, nullptr);
    if (added) it->second = std::make_unique<layout::RunWriter>(source.base, options_.settings);
    // Begin comes before Place so that the file is noted before it changes. The span presents the
    // single path as a list of one without copying it.
    it->second->Begin(std::span(&source.file, 1));
    return it->second->Place(rule_, source, result);
  }

  // Must follow the last Write. A failure is caught per folder, so the other folders still get
  // their records, and the error makes the run end with kErrors although the files themselves are
  // written.
  void FinishWriters() {
    for (auto& [folder, writer] : writers_) {
      try {
        writer->Finish();
      } catch (const fs::filesystem_error& e) {
        report_.FileError((folder / layout::kRecordName).string(), 0,
                          "cannot write the record of the files written in place (" + e.code().message() +
                              "): a later run will not know them");
      }
    }
  }

  std::string LeftAloneAdvice(bool suffixed) const {
    const std::string& suffix = rule_.suffix;
    // Judged by the suffix's value, not by where it came from: --suffix _16 gets this advice too,
    // with the backup named NAME_16.bak.
    if (suffixed && (suffix == layout::kWideSuffix || suffix == layout::kUltrawideSuffix))
      return ": it may be the game makers' own widescreen file, which --like DIR learns from; --overwrite "
             "replaces it, keeping it as NAME" + suffix + ".bak";
    return " (--overwrite replaces it, keeping it as a backup)";
  }

  // An existing report is backed up before the new one is written. The outputs are already in
  // place by now, so a failure here changes the exit code and not them; its message comes too late
  // for the CSV.
  void WriteReport() {
    try {
      if (fs::exists(*options_.report)) layout::KeepBackup(*options_.report);
      layout::WriteAtomically(*options_.report, report_.Csv());
    } catch (const fs::filesystem_error& e) {
      report_.FileError(options_.report->string(), 0, "cannot write the report: " + e.code().message());
    }
  }

  // A reference, so the Options must outlive the Job.
  const Options& options_;
  layout::OutputRule rule_;
  Report report_;
  layout::Adapter adapter_;
  // Empty unless --like named a folder that passed its check.
  std::optional<layout::StockFolder> stock_;
  std::optional<layout::Adapter> carry_;  // makes NAME_21.xml from NAME_16.xml
  // The text of the current source and of its NAME_16.xml; the next file overwrites them, so
  // nothing may refer to them beyond its own turn.
  std::string bytes_, wide_bytes_;
  FileCounts counts_;
  std::map<fs::path, std::unique_ptr<layout::RunWriter>> writers_;  // by the folder given
};

}  // namespace

// The Job lives until the end of this statement, well within the life of the options and streams
// it refers to.
int Run(const Options& options, std::ostream& out, std::ostream& err) { return Job(options, out, err).Run(); }

}  // namespace adapt
