#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "layout/result.h"
#include "layout/settings.h"

// Which files are adapted and where their results go: shared by every front
// end over the engine.
namespace layout {

// The game loads NAME_16.xml instead of NAME.xml on a screen wider than 4:3.
inline constexpr std::string_view kWideSuffix = "_16";
bool LoadsWideFiles(const Resolution& screen);

enum class Destination : std::uint8_t {
  Suffix,   // NAME<suffix>.xml beside NAME.xml
  Folder,   // the same relative path under another folder
  InPlace,  // over the source
};

struct OutputRule {
  Destination destination = Destination::Suffix;
  std::string suffix = std::string(kWideSuffix);
  std::filesystem::path folder;  // for Destination::Folder
  // With Destination::Folder, NAME<suffix>.xml rather than the source's own
  // name (which loses the suffix if it has it).
  bool suffix_in_folder = false;
  bool overwrite = false;  // replace an existing output (kept as a backup first)
};

// A file to adapt, with the folder its relative path counts from.
struct SourceFile {
  std::filesystem::path file;
  std::filesystem::path base;
  // Its name ends with kWideSuffix, kUltrawideSuffix or the rule's suffix: an adapted file
  // (the makers' or an earlier run's), taken only because it was named.
  bool adapted_name = false;
};

struct Sources {
  std::vector<SourceFile> files;
  // Paths that are neither a file nor a readable folder, with the reason.
  std::vector<std::pair<std::filesystem::path, std::string>> problems;
};

// The files named, and the layout files under the folders named (see
// LayoutFilesUnder): files named with kWideSuffix, kUltrawideSuffix or the
// rule's suffix are adapted files, never taken from a folder whatever the
// destination.
Sources CollectSources(std::span<const std::filesystem::path> paths, const OutputRule& rule);

std::filesystem::path TargetFor(const OutputRule& rule, const SourceFile& source);

// The rule as it names outputs for a screen: into a folder, NAME_16.xml for a
// screen wider than 4:3 (the file the game loads there) and NAME.xml for
// another, unless a suffix of the user's own was asked for. On a screen the
// engine loads NAME_21.xml for, that is the name, beside the files too.
OutputRule RuleForScreen(OutputRule rule, const Resolution& screen, bool own_suffix, Engine engine = Engine::Stock);

// Whether the rule would write, beside the files, NAME_16.xml files for a
// screen on which the game never loads them.
bool WritesUnloadedFiles(const OutputRule& rule, const Resolution& screen, bool own_suffix);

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
