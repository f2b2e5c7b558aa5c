#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "layout/adapter.h"
#include "layout/settings.h"

// What the layout-file window keeps between runs: the resolutions as typed,
// the kind, the engine, the factors' form, the stretch, the game's folder, the last
// folder and the anchors set by hand in each folder. Each platform stores
// the entries its own way (Qt settings, the registry under the current user).
namespace presenter {

struct KeptSettings {
  // The first start: the game's canvas to a common wide screen, with the
  // kind the canvas needs.
  std::string from_width = "1024", from_height = "768";
  std::string to_width = "1920", to_height = "1080";
  layout::Kind kind = layout::kCanvasKind;
  bool exact_factors = false;
  bool stretch = false;
  layout::Engine engine = layout::Engine::Stock;
  std::string stock;   // UTF-8; the game's folder to learn from, empty for none
  std::string folder;  // UTF-8; empty before the first folder is chosen
  // The anchors set by hand, by folder: the folder (UTF-8, as loaded) and
  // its anchors as a roles file's text; the folder used last first.
  std::vector<std::pair<std::string, std::string>> anchors;
};
// How many folders' anchors are kept; older ones are forgotten.
inline constexpr std::size_t kKeptAnchorFolders = 16;

// As key and text pairs.
std::vector<std::pair<std::string, std::string>> EntriesOf(const KeptSettings& kept);
// From what a store holds; a key it lacks, or a text that is no kind, keeps
// the first start's value.
KeptSettings KeptFrom(const std::function<std::optional<std::string>(std::string_view key)>& read);

}  // namespace presenter
