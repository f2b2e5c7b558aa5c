#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "layout/output.h"
#include "layout/settings.h"

namespace adapt {

struct Options {
  layout::Settings settings;  // the kind x(y) unless chosen: the game's canvas is 768 high at every resolution
  bool from_given = false;    // --from said which screen the files were made for
  layout::OutputRule output;
  bool suffix_given = false;  // --suffix chose the outputs' names
  bool dry_run = false;
  std::optional<std::filesystem::path> report;
  // The game's stock UI folder, whose NAME.xml / NAME_16.xml pairs show how
  // the makers adapted each element.
  std::filesystem::path like;
  std::optional<std::filesystem::path> picture;  // a folder for the SVG pictures
  std::vector<std::filesystem::path> paths;
};

struct ShowHelp {};
struct ShowVersion {};
struct BadOptions {
  std::string message;  // one line
};

using Parsed = std::variant<Options, ShowHelp, ShowVersion, BadOptions>;

// The command line after the program's name.
Parsed ParseOptions(std::span<const std::string_view> arguments);

extern const std::string_view kUsage;

}  // namespace adapt
