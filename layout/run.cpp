/*
 * Carries a run through from checking its settings and sources to writing, recording and undoing
 * it. A RunWriter notes its targets in Begin, writes them one at a time in Place, and in Finish
 * records what it wrote and removes the note. A note still there later means a run was cut short,
 * and RemoveWhatAWriteLeft uses it to find the temporary files. UndoRun and LastUndoableRun work
 * from the record, and touch or offer a file only while it still holds the bytes the run wrote.
 */
#include "layout/run.h"

#include <algorithm>
#include <chrono>
#include <iterator>

#include "layout/adapter.h"
#include "layout/engine_files.h"
#include "layout/file_io.h"
#include "layout/scanner.h"
#include "layout/sha256.h"

namespace layout {
namespace fs = std::filesystem;
namespace {

std::string Generic(const fs::path& path) {
  const std::u8string text = path.generic_u8string();
  return std::string(text.begin(), text.end());
}

fs::path FromGeneric(std::string_view text) {
  return fs::path(std::u8string(text.begin(), text.end())).make_preferred();
}

// A file that is missing or cannot be read counts as changed, so undoing leaves it alone instead
// of failing.
bool StillHolds(const fs::path& target, std::string_view digest) {
  try {
    return Sha256Hex(ReadWholeFile(target)) == digest;
  } catch (const fs::filesystem_error&) {
    return false;
  }
}

bool IsDirectory(const fs::path& path) {
  std::error_code error;
  return fs::is_directory(path, error);
}

// The NAME.xml files under a folder with a NAME_16.xml beside them.
std::size_t PairsUnder(const fs::path& folder) {
  std::size_t pairs = 0;
  std::error_code error;
  for (auto it = fs::recursive_directory_iterator(folder, error); !error && it != fs::recursive_directory_iterator();
       it.increment(error)) {
    const fs::path& base = it->path();
    // Wide files are passed over as starting points, so a pair is counted once, from its plain
    // name.
    if (base.extension() != ".xml" || base.stem().string().ends_with(kWideSuffix)) continue;
    // Here += joins without a separator, where / would start a new path part: main.xml gives main,
    // then main_16, then main_16.xml.
    const fs::path wide = base.parent_path() / ((base.stem() += std::string(kWideSuffix)) += base.extension());
    std::error_code missing;
    if (fs::is_regular_file(wide, missing)) ++pairs;
  }
  return pairs;
}

// No display has a side over 16384 pixels or an aspect beyond 8:1 (the
// widest sold are 32:9): such a resolution is a slip of the keyboard.
bool OddScreen(const Resolution& screen) {
  constexpr core::Number kLongestSide = 16384, kWidestAspect = 8;
  // The aspect is tested by multiplying, so a height of 0 divides nothing. Exactly 16384 pixels or
  // 8:1 still passes; 5120x1440 is well within, as 8 times 1440 is 11520.
  return screen.width > kLongestSide || screen.height > kLongestSide || screen.width > kWidestAspect * screen.height ||
         screen.height > kWidestAspect * screen.width;
}

}  // namespace

std::vector<Warned> SettingsWarnings(const Settings& settings, const core::Conversion& conversion,
                                     const OutputRule& rule, bool own_suffix) {
  std::vector<Warned> warnings;
  if (OddScreen(settings.from)) warnings.push_back({RunWarning::OddFromScreen, {}, {}});
  if (OddScreen(settings.to)) warnings.push_back({RunWarning::OddToScreen, {}, {}});
  if (ChangesHeights(settings.kind, conversion)) warnings.push_back({RunWarning::ChangesHeights, {}, {}});
  const bool wide_beside = rule.destination == Destination::Suffix && rule.suffix == kWideSuffix;
  if (wide_beside && own_suffix && !LoadsWideFiles(settings.to)) {
    warnings.push_back({RunWarning::WideNotLoaded, {}, {}});
    // Returning here keeps the more general warning about the suffix below from being given for
    // the same files.
    return warnings;
  }
  const bool suffixed = rule.destination == Destination::Suffix || rule.suffix_in_folder;
  const bool screen_name = rule.suffix == kWideSuffix || rule.suffix == kUltrawideSuffix;
  // Only the two suffixes that stand for a kind of screen are compared with what the engine loads;
  // any other suffix is taken as the user's own choice.
  if (own_suffix && suffixed && screen_name && rule.suffix != SuffixOf(FileFor(settings.engine, settings.to)))
    warnings.push_back({RunWarning::EngineLoadsOther, {}, {}});
  return warnings;
}

std::variant<std::string, Refused> ReadSource(const SourceFile& source, bool from_given) {
  if (!IsXml(source.file)) return Refused{Refusal::NotXmlName};
  // from_given lifts only this refusal; the test of the name before it and the size limit after it
  // hold either way.
  if (source.adapted_name && !from_given) return Refused{Refusal::AdaptedName};
  try {
    return ReadWholeFile(source.file, kLargestFile);
  } catch (const fs::filesystem_error& e) {
    // The size limit arrives as an exception like any read failure, and is told apart by its code
    // so that it gets its own refusal.
    if (e.code() == std::errc::file_too_large) return Refused{Refusal::TooLarge};
    Refused refused{Refusal::Unreadable};
    refused.error = e.code();
    return refused;
  }
}

std::optional<Refused> RefusedAsWrittenBefore(const SourceFile& source, const std::function<std::string()>& digest,
                                              Records& records) {
  std::optional<WrittenBefore> written;
  try {
    written = records.Find(source.file, digest);
  } catch (const fs::filesystem_error&) {
    return std::nullopt;
  }
  if (!written) return std::nullopt;
  Refused refused{Refusal::WrittenBefore};
  refused.written = std::move(written);
  return refused;
}

std::optional<Warned> UnquotedWarning(Engine engine, const fs::path& file, const FileResult& result) {
  const std::optional<std::size_t> unquoted = result.tree.FirstUnquoted();
  if (!unquoted || !RefusesUnquotedValues(engine)) return std::nullopt;
  Warned warned{RunWarning::UnquotedValue, {}, file};
  warned.line = LineOf(result.input, *unquoted);
  return warned;
}

StockCheck CheckStockFolder(const fs::path& given) {
  if (!IsDirectory(given)) return {given, 0, Warned{RunWarning::StockMissing, {}, given}};
  // A game's root holds gamedata/configs/ui, and gamedata configs/ui: those
  // first, since a search from the root would find the pairs too, under
  // names the mod's files do not have.
  for (const fs::path& folder : {given / "gamedata" / "configs" / "ui", given / "configs" / "ui", given}) {
    if (!IsDirectory(folder)) continue;
    // The first folder with a pair is returned, so the result may be a folder below the one given,
    // and callers must go on with the returned one.
    if (const std::size_t pairs = PairsUnder(folder); pairs > 0) return {folder, pairs, std::nullopt};
  }
  return {given, 0, Warned{RunWarning::StockWithoutPairs, {}, given}};
}

RunWriter::RunWriter(fs::path folder, const Settings& settings) : folder_(std::move(folder)) {
  run_.when = TimeText(std::chrono::system_clock::now());
  run_.settings = SettingsText(settings);
}

// When an exception ends a run halfway, this still records the files already placed, so that they
// can be undone. Nothing may escape from a destructor, hence the catch.
RunWriter::~RunWriter() {
  if (finished_) return;
  try {
    Finish();
  } catch (const std::exception&) {
    // The files are written; only a later run's knowledge of them is lost.
  }
}

// Call this before the first Place: the note is of use only if it is on disk before any target is
// written. A target with no relative form is noted as it is, and joining an absolute path to the
// folder later gives that same path.
void RunWriter::Begin(std::span<const fs::path> targets) {
  std::string note;
  for (const fs::path& target : targets) (note += Generic(target.lexically_proximate(folder_))) += '\n';
  WriteAtomically(folder_ / kWriteNoteName, note);
  noted_ = true;
}

Placed RunWriter::Place(const OutputRule& rule, const SourceFile& source, const FileResult& result) {
  const Placed placed = PlaceOutput(rule, source, result, /*dry_run=*/false);
  // Only an outcome that put bytes on disk goes into the record; with any other there is nothing
  // to undo.
  if (placed.outcome != Outcome::Written && placed.outcome != Outcome::Replaced) return placed;
  Sha256 digest;
  // Runs the output a second time into the hash, which gives the digest without reading the file
  // back or holding its text.
  result.WriteOutput(digest);
  // An empty backup must stay empty, as UndoRun takes it to mean that the run created the file and
  // removes the target.
  run_.files.push_back({HexOf(digest.Finish()), placed.target.lexically_proximate(folder_),
                        placed.backup.empty() ? fs::path() : placed.backup.lexically_proximate(folder_)});
  return placed;
}

std::string RunWriter::Finish() {
  // Set before the work, so that the destructor does not try again when recording raises.
  finished_ = true;
  // A local object removes the note on every way out, an exception included. It runs after
  // AppendToRecord, so the note outlasts the writing of the record.
  struct NoteRemover {
    const RunWriter& writer;
    ~NoteRemover() {
      std::error_code ignored;
      if (writer.noted_) fs::remove(writer.folder_ / kWriteNoteName, ignored);
    }
  } remover{*this};
  if (run_.files.empty()) return {};
  run_.id = AppendToRecord(folder_, run_);
  return run_.id;
}

// Call this only while no run is writing to the folder: the note of a run at work looks the same
// as one left behind, and its temporary files would be removed.
std::vector<fs::path> RemoveWhatAWriteLeft(const fs::path& folder) {
  const fs::path note = folder / kWriteNoteName;
  std::error_code error;
  if (!fs::exists(note, error)) return {};
  std::string text;
  try {
    text = ReadWholeFile(note);
  } catch (const fs::filesystem_error&) {
    return {};
  }
  std::vector<fs::path> removed;
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const fs::path target = (folder / FromGeneric(std::string_view(text).substr(start, end - start))).lexically_normal();
    start = end + 1;
    for (fs::directory_iterator entry(target.parent_path(), error), last; !error && entry != last;
         entry.increment(error)) {
      // The targets themselves are never removed, only the temporary files that belong to a target
      // named in the note.
      if (!IsTemporaryFileOf(entry->path(), target)) continue;
      std::error_code removing;
      if (fs::remove(entry->path(), removing)) removed.push_back(entry->path());
    }
    error.clear();
  }
  fs::remove(note, error);
  return removed;
}

Undone UndoRun(const fs::path& folder, const RecordedRun& run) {
  Undone undone;
  // Goes backwards, so that a target written twice in one run is first put back to its middle
  // state, whose digest then matches the earlier entry.
  for (auto it = run.files.rbegin(); it != run.files.rend(); ++it) {
    const fs::path target = (folder / it->file).lexically_normal();
    if (!StillHolds(target, it->digest)) {
      // An empty error code marks a file that changed or is gone. Such a file does not keep the
      // run in the record, while one with a real error does.
      undone.left.push_back({target, {}});
      continue;
    }
    std::error_code error;
    if (!it->backup.empty()) {
      // The backup is the replaced file itself: renaming it back is atomic.
      fs::rename((folder / it->backup).lexically_normal(), target, error);
      if (!error) ++undone.restored;
    } else if (fs::remove(target, error)) {
      ++undone.removed;
    }
    if (error) undone.left.push_back({target, error});
  }
  // A file that could not be put back keeps its run, to be undone again;
  // one edited since is the user's now.
  if (std::none_of(undone.left.begin(), undone.left.end(), [](const auto& left) { return bool(left.second); }))
    RemoveFromRecord(folder, run.id);
  return undone;
}

std::optional<RecordedRun> LastUndoableRun(const fs::path& folder) {
  std::vector<RecordedRun> runs;
  try {
    runs = ReadRecord(folder);
  } catch (const fs::filesystem_error&) {
    return std::nullopt;
  }
  // Newest first; a single file that still holds its bytes is enough, and runs with none left are
  // passed over.
  for (auto run = runs.rbegin(); run != runs.rend(); ++run)
    for (const RecordedFile& file : run->files)
      if (StillHolds((folder / file.file).lexically_normal(), file.digest)) return *run;
  return std::nullopt;
}

}  // namespace layout
