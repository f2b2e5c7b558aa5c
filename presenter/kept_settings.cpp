#include "presenter/kept_settings.h"

namespace presenter {
namespace {

constexpr std::string_view kFromWidth = "from_width", kFromHeight = "from_height", kToWidth = "to_width",
                           kToHeight = "to_height", kKind = "kind", kExact = "exact_factors", kFolder = "folder";

}  // namespace

std::vector<std::pair<std::string_view, std::string>> EntriesOf(const KeptSettings& kept) {
  return {{kFromWidth, kept.from_width},
          {kFromHeight, kept.from_height},
          {kToWidth, kept.to_width},
          {kToHeight, kept.to_height},
          {kKind, std::string(layout::NameOf(kept.kind))},
          {kExact, kept.exact_factors ? "1" : "0"},
          {kFolder, kept.folder}};
}

KeptSettings KeptFrom(const std::function<std::optional<std::string>(std::string_view key)>& read) {
  KeptSettings kept;
  const auto take = [&read](std::string_view key, std::string& into) {
    if (std::optional<std::string> text = read(key)) into = std::move(*text);
  };
  take(kFromWidth, kept.from_width);
  take(kFromHeight, kept.from_height);
  take(kToWidth, kept.to_width);
  take(kToHeight, kept.to_height);
  take(kFolder, kept.folder);
  if (const std::optional<std::string> kind = read(kKind))
    kept.kind = layout::KindNamed(*kind).value_or(kept.kind);
  if (const std::optional<std::string> exact = read(kExact)) kept.exact_factors = *exact == "1";
  return kept;
}

}  // namespace presenter
