#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "layout/adapter.h"
#include "layout/settings.h"

// What the layout-file window keeps between runs: the resolutions as typed,
// the kind, the factors' form and the last folder. Each platform stores the
// entries its own way (Qt settings, the registry under the current user).
namespace presenter {

struct KeptSettings {
  // The first start: the game's canvas to a common wide screen, with the
  // kind the canvas needs.
  std::string from_width = "1024", from_height = "768";
  std::string to_width = "1920", to_height = "1080";
  layout::Kind kind = layout::kCanvasKind;
  bool exact_factors = false;
  std::string folder;  // UTF-8; empty before the first folder is chosen
};

// As key and text pairs.
std::vector<std::pair<std::string_view, std::string>> EntriesOf(const KeptSettings& kept);
// From what a store holds; a key it lacks, or a text that is no kind, keeps
// the first start's value.
KeptSettings KeptFrom(const std::function<std::optional<std::string>(std::string_view key)>& read);

}  // namespace presenter
