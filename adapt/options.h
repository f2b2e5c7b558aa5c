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
  layout::Settings settings;
  layout::OutputRule output;
  bool dry_run = false;
  std::optional<std::filesystem::path> report;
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
