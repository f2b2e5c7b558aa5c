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
  // The factor the makers' widths follow across the whole folder, for a pair
  // whose own widths tell none; 0 when unknown.
  long double folder_factor = 0;
  // The pair shows only how each element is anchored, not values to take:
  // its widescreen file was made for another screen than the target (a
  // NAME_16.xml carried on to an ultrawide screen). A value it kept says
  // nothing there: the rules decide.
  bool anchors_only = false;
};

// The game's stock UI folder, with its NAME.xml / NAME_16.xml pairs.
class StockFolder {
 public:
  // Reads every pair once, for the factor the makers followed.
  explicit StockFolder(std::filesystem::path folder);
  const std::filesystem::path& Folder() const { return folder_; }
  // The pair at the relative path `name` (with '/'), when both files are
  // there and readable.
  std::optional<StockMatch> Find(std::string_view name) const;
  // The makers' NAME_16.xml and NAME_21.xml for the NAME.xml at `name`,
  // when both are there and readable: how they carried 16:9 on to 21:9.
  std::optional<StockMatch> FindUltrawide(std::string_view name) const;

 private:
  std::filesystem::path folder_;
  long double factor_ = 0;
};

}  // namespace layout
