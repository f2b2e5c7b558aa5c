#include "layout/output.h"

#include "layout/file_io.h"

namespace layout {
namespace fs = std::filesystem;

Sources CollectSources(std::span<const fs::path> paths, const OutputRule& rule) {
  Sources sources;
  const std::string_view skipped = rule.destination == Destination::Suffix ? rule.suffix : std::string_view();
  for (const fs::path& path : paths) {
    std::error_code error;
    if (fs::is_directory(path, error)) {
      try {
        for (fs::path& file : LayoutFilesUnder(path, skipped)) sources.files.push_back({std::move(file), path});
      } catch (const fs::filesystem_error& e) {
        sources.problems.emplace_back(path, e.code().message());
      }
    } else if (fs::is_regular_file(path, error)) {
      sources.files.push_back({path, path.parent_path()});
    } else {
      sources.problems.emplace_back(path, "no such file or folder");
    }
  }
  return sources;
}

fs::path TargetFor(const OutputRule& rule, const SourceFile& source) {
  switch (rule.destination) {
    case Destination::Suffix:
      return source.file.parent_path() / ((source.file.stem() += rule.suffix) += source.file.extension());
    case Destination::Folder:
      return rule.folder / source.file.lexically_relative(source.base);
    case Destination::InPlace:
      break;
  }
  return source.file;
}

Placed PlaceOutput(const OutputRule& rule, const SourceFile& source, const FileResult& result, bool dry_run) {
  Placed placed{Outcome::Written, TargetFor(rule, source), {}};
  std::error_code error;
  const bool exists = fs::exists(placed.target, error);
  if (exists) {
    const bool in_place = rule.destination == Destination::InPlace;
    if (!in_place && fs::equivalent(placed.target, source.file, error)) return {Outcome::IsTheSource, placed.target, {}};
    if (!in_place && !rule.overwrite) return {Outcome::LeftAlone, placed.target, {}};
    placed.outcome = Outcome::Replaced;
  }
  if (dry_run) return placed;
  if (exists)
    placed.backup = KeepBackup(placed.target);
  else if (placed.target.has_parent_path())
    fs::create_directories(placed.target.parent_path());
  WriteAtomically(placed.target, [&result](ByteSink& sink) { result.WriteOutput(sink); });
  return placed;
}

}  // namespace layout
