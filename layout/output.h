#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "layout/result.h"

// Which files are adapted and where their results go: shared by every front
// end over the engine.
namespace layout {

enum class Destination : std::uint8_t {
  Suffix,   // NAME<suffix>.xml beside NAME.xml
  Folder,   // the same relative path under another folder
  InPlace,  // over the source
};

struct OutputRule {
  Destination destination = Destination::Suffix;
  std::string suffix = "_16";
  std::filesystem::path folder;  // for Destination::Folder
  bool overwrite = false;        // replace an existing output (kept as a backup first)
};

// A file to adapt, with the folder its relative path counts from.
struct SourceFile {
  std::filesystem::path file;
  std::filesystem::path base;
};

struct Sources {
  std::vector<SourceFile> files;
  // Paths that are neither a file nor a readable folder, with the reason.
  std::vector<std::pair<std::filesystem::path, std::string>> problems;
};

// The files named, and the layout files under the folders named (see
// LayoutFilesUnder; earlier outputs are skipped when writing with a suffix).
Sources CollectSources(std::span<const std::filesystem::path> paths, const OutputRule& rule);

std::filesystem::path TargetFor(const OutputRule& rule, const SourceFile& source);

enum class Outcome : std::uint8_t {
  Written,      // a new file
  Replaced,     // an existing file, kept as `backup` first
  LeftAlone,    // the target exists and the rule does not overwrite
  IsTheSource,  // the target would be the source itself, without InPlace
};

struct Placed {
  Outcome outcome;
  std::filesystem::path target;
  std::filesystem::path backup;  // for Replaced (empty on a dry run)
};

// Puts an accepted file's output where the rule says, atomically; with
// `dry_run` only decides. Raises std::filesystem::filesystem_error when
// writing fails.
Placed PlaceOutput(const OutputRule& rule, const SourceFile& source, const FileResult& result, bool dry_run);

}  // namespace layout
