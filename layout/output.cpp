/*
 * Decides which files are adapted and where each result is written. CollectSources pairs every
 * file with the folder its relative path counts from, TargetFor turns such a pair and an
 * OutputRule into a path, and PlaceOutput weighs what already stands at that path before writing.
 * RuleForScreen changes the suffix that both CollectSources and TargetFor read, so a rule is
 * fitted to the screen before it reaches either.
 */
#include "layout/output.h"

#include "layout/engine_files.h"
#include "layout/file_io.h"

namespace layout {
namespace fs = std::filesystem;

namespace {

// Names are compared in the system's own form: a Cyrillic name survives.
fs::path::string_type Native(std::string_view text) { return fs::path(std::string(text)).native(); }

bool EndsWith(const fs::path::string_type& name, std::string_view suffix) {
  const fs::path::string_type native = Native(suffix);
  // Every name ends with an empty suffix, so without this test a rule with none would mark all
  // files as adapted.
  return !native.empty() && name.ends_with(native);
}

bool HasAdaptedName(const fs::path& file, std::span<const std::string_view> suffixes) {
  const fs::path::string_type stem = file.stem().native();
  for (const std::string_view suffix : suffixes)
    if (EndsWith(stem, suffix)) return true;
  return false;
}

}  // namespace

// Cross-multiplied to avoid a division: 1024x768 compares 3072 with 3072 and is not wide, 1280x768
// compares 3840 with 3072 and is.
bool LoadsWideFiles(const Resolution& screen) { return screen.width * 3 > screen.height * 4; }

OutputRule RuleForScreen(OutputRule rule, const Resolution& screen, bool own_suffix, Engine engine) {
  rule.suffix_in_folder = own_suffix || LoadsWideFiles(screen);
  if (!own_suffix && FileFor(engine, screen) == ScreenFile::Ultrawide) rule.suffix = kUltrawideSuffix;
  return rule;
}

bool WritesUnloadedFiles(const OutputRule& rule, const Resolution& screen, bool own_suffix) {
  return rule.destination == Destination::Suffix && !own_suffix && !LoadsWideFiles(screen);
}

Sources CollectSources(std::span<const fs::path> paths, const OutputRule& rule) {
  Sources sources;
  const std::string_view suffixes[] = {kWideSuffix, kUltrawideSuffix, rule.suffix};
  for (const fs::path& path : paths) {
    std::error_code error;
    if (fs::is_directory(path, error)) {
      try {
        for (fs::path& file : LayoutFilesUnder(path, suffixes)) sources.files.push_back({std::move(file), path});
      } catch (const fs::filesystem_error& e) {
        // A folder that cannot be read becomes a problem entry, and the remaining paths are still
        // collected.
        sources.problems.emplace_back(path, e.code().message());
      }
    } else if (fs::is_regular_file(path, error)) {
      // With its own parent as base, a named file lands directly in the output folder, without
      // subfolders.
      sources.files.push_back({path, path.parent_path(), HasAdaptedName(path, suffixes)});
    } else {
      sources.problems.emplace_back(path, "no such file or folder");
    }
  }
  return sources;
}

fs::path TargetFor(const OutputRule& rule, const SourceFile& source) {
  if (rule.destination == Destination::InPlace) return source.file;
  // An adapted file keeps one suffix at most: NAME_16.xml never becomes
  // NAME_16_16.xml, and one screen's name gives way to another's: NAME_21.xml
  // rather than NAME_16_21.xml.
  fs::path::string_type stem = source.file.stem().native();
  const auto strip = [&stem](std::string_view suffix) {
    if (!EndsWith(stem, suffix)) return false;
    // The length is counted in the system's own characters, which may differ from the suffix's
    // bytes.
    stem.resize(stem.size() - Native(suffix).size());
    return true;
  };
  // A suffix of the user's own leaves a screen's suffix standing: with "_hd", NAME_16.xml becomes
  // NAME_16_hd.xml.
  if (!strip(rule.suffix) && (rule.suffix == kWideSuffix || rule.suffix == kUltrawideSuffix))
    for (const std::string_view screen : {kWideSuffix, kUltrawideSuffix})
      if (strip(screen)) break;
  fs::path name(std::move(stem));
  if (rule.destination == Destination::Suffix || rule.suffix_in_folder) name += Native(rule.suffix);
  name += source.file.extension();
  if (rule.destination == Destination::Suffix) return source.file.parent_path() / name;
  // For base ui and file ui/sub/NAME.xml this is sub/NAME.xml, so the subfolders are repeated
  // under the rule's folder.
  fs::path relative = source.file.lexically_relative(source.base);
  relative.replace_filename(name);
  return rule.folder / relative;
}

Placed PlaceOutput(const OutputRule& rule, const SourceFile& source, const FileResult& result, bool dry_run) {
  Placed placed{Outcome::Written, TargetFor(rule, source), {}};
  std::error_code error;
  const bool exists = fs::exists(placed.target, error);
  if (exists) {
    const bool in_place = rule.destination == Destination::InPlace;
    // Compares the files themselves, not their spelling, and comes before the overwrite test: even
    // a rule that overwrites must not replace its source unless it works in place.
    if (!in_place && fs::equivalent(placed.target, source.file, error)) return {Outcome::IsTheSource, placed.target, {}};
    if (!in_place && !rule.overwrite) return {Outcome::LeftAlone, placed.target, {}};
    placed.outcome = Outcome::Replaced;
  }
  if (dry_run) return placed;
  const auto write = [&placed, &result] {
    WriteAtomically(placed.target, [&result](ByteSink& sink) { result.WriteOutput(sink); });
  };
  if (exists) {
    // The backup has to be taken before the write, which replaces the old content.
    placed.backup = KeepBackup(placed.target);
    write();
    return placed;
  }
  // The target's folder is made when the write finds it missing: a folder's
  // files ask the file system for it once, not each of them.
  try {
    write();
  } catch (const fs::filesystem_error& e) {
    // Only a missing folder earns a second try; other errors, and a failure of that second try, go
    // to the caller.
    if (e.code() != std::errc::no_such_file_or_directory || !placed.target.has_parent_path()) throw;
    fs::create_directories(placed.target.parent_path());
    write();
  }
  return placed;
}

}  // namespace layout
