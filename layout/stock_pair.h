#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace layout {

// A base file of the game's stock UI and the widescreen file its makers made
// of it by hand, as read.
struct StockMatch {
  std::string base;        // NAME.xml
  std::string widescreen;  // NAME_16.xml
};

// The game's stock UI folder, with its NAME.xml / NAME_16.xml pairs.
class StockFolder {
 public:
  explicit StockFolder(std::filesystem::path folder) : folder_(std::move(folder)) {}
  const std::filesystem::path& Folder() const { return folder_; }
  // The pair at the relative path `name` (with '/'), when both files are
  // there and readable.
  std::optional<StockMatch> Find(std::string_view name) const;

 private:
  std::filesystem::path folder_;
};

}  // namespace layout
