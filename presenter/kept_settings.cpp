/*
 * Turns the kept settings into key and text pairs and back, leaving the storage itself to the
 * caller. Both directions share the same keys, so renaming one makes what is already stored under
 * the old name go unread. Reading starts from the defaults and replaces only what the store
 * supplies, so a partly filled store still gives complete settings.
 */
#include "presenter/kept_settings.h"

namespace presenter {
namespace {

constexpr std::string_view kFromWidth = "from_width", kFromHeight = "from_height", kToWidth = "to_width",
                           kToHeight = "to_height", kKind = "kind", kEngine = "engine", kExact = "exact_factors", kStretch = "stretch",
                           kStock = "stock_folder", kFolder = "folder";

// Each kept folder's anchors in a pair of entries, "anchors_1_folder" and
// "anchors_1": every slot is written, the unused ones empty, so that a
// store never keeps anchors the window has forgotten.
std::string AnchorKey(std::size_t slot, bool folder) {
  // Slots count from 0 and keys from 1: slot 15 has the keys "anchors_16_folder" and "anchors_16".
  return "anchors_" + std::to_string(slot + 1) + (folder ? "_folder" : "");
}

}  // namespace

std::vector<std::pair<std::string, std::string>> EntriesOf(const KeptSettings& kept) {
  std::vector<std::pair<std::string, std::string>> entries = {
      {std::string(kFromWidth), kept.from_width},
      {std::string(kFromHeight), kept.from_height},
      {std::string(kToWidth), kept.to_width},
      {std::string(kToHeight), kept.to_height},
      {std::string(kKind), std::string(layout::NameOf(kept.kind))},
      {std::string(kEngine), std::string(layout::NameOf(kept.engine))},
      {std::string(kExact), kept.exact_factors ? "1" : "0"},
      {std::string(kStretch), kept.stretch ? "1" : "0"},
      {std::string(kStock), kept.stock},
      {std::string(kFolder), kept.folder}};
  // Anchors past the last slot are not written. With two folders kept, slots 2 to 15 are written
  // with empty texts.
  for (std::size_t slot = 0; slot < kKeptAnchorFolders; ++slot) {
    const bool used = slot < kept.anchors.size();
    entries.emplace_back(AnchorKey(slot, true), used ? kept.anchors[slot].first : std::string());
    entries.emplace_back(AnchorKey(slot, false), used ? kept.anchors[slot].second : std::string());
  }
  return entries;
}

KeptSettings KeptFrom(const std::function<std::optional<std::string>(std::string_view key)>& read) {
  KeptSettings kept;
  // An entry that is present but empty still replaces the default: a width field left blank comes
  // back blank, not as "1024".
  const auto take = [&read](std::string_view key, std::string& into) {
    if (std::optional<std::string> text = read(key)) into = std::move(*text);
  };
  take(kFromWidth, kept.from_width);
  take(kFromHeight, kept.from_height);
  take(kToWidth, kept.to_width);
  take(kToHeight, kept.to_height);
  take(kStock, kept.stock);
  take(kFolder, kept.folder);
  if (const std::optional<std::string> kind = read(kKind))
    kept.kind = layout::KindNamed(*kind).value_or(kept.kind);
  if (const std::optional<std::string> engine = read(kEngine))
    kept.engine = layout::EngineNamed(*engine).value_or(kept.engine);
  // Only the exact text "1" means true. Any other text means false, while a missing key keeps the
  // default.
  if (const std::optional<std::string> exact = read(kExact)) kept.exact_factors = *exact == "1";
  if (const std::optional<std::string> stretch = read(kStretch)) kept.stretch = *stretch == "1";
  for (std::size_t slot = 0; slot < kKeptAnchorFolders; ++slot) {
    std::optional<std::string> folder = read(AnchorKey(slot, true));
    std::optional<std::string> anchors = read(AnchorKey(slot, false));
    // Both halves of a slot must hold text. Slots that fail this are skipped without leaving a
    // gap, so the folders that remain keep their order, last used first.
    if (folder && anchors && !folder->empty() && !anchors->empty())
      kept.anchors.emplace_back(std::move(*folder), std::move(*anchors));
  }
  return kept;
}

}  // namespace presenter
