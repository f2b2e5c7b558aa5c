#include "layout/stock_pair.h"

#include "layout/file_io.h"

namespace layout {
namespace fs = std::filesystem;

std::optional<StockMatch> StockFolder::Find(std::string_view name) const {
  const fs::path base = folder_ / fs::path(std::string(name));
  const fs::path widescreen = base.parent_path() / ((base.stem() += "_16") += base.extension());
  std::error_code error;
  if (!fs::is_regular_file(base, error) || !fs::is_regular_file(widescreen, error)) return std::nullopt;
  try {
    return StockMatch{ReadWholeFile(base), ReadWholeFile(widescreen)};
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

}  // namespace layout
