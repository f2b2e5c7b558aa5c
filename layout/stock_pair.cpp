#include "layout/stock_pair.h"

#include "layout/file_io.h"
#include "layout/learning.h"

namespace layout {
namespace fs = std::filesystem;

StockFolder::StockFolder(fs::path folder) : folder_(std::move(folder)) {
  std::vector<StockMatch> pairs;
  std::error_code error;
  for (auto it = fs::recursive_directory_iterator(folder_, error); !error && it != fs::recursive_directory_iterator();
       it.increment(error)) {
    const fs::path& base = it->path();
    if (base.extension() != ".xml" || base.stem().string().ends_with("_16")) continue;
    if (std::optional<StockMatch> pair = Find(base.lexically_relative(folder_).generic_string()))
      pairs.push_back(std::move(*pair));
  }
  factor_ = MakersFactor(pairs);
}

std::optional<StockMatch> StockFolder::Find(std::string_view name) const {
  const fs::path base = folder_ / fs::path(std::string(name));
  const fs::path widescreen = base.parent_path() / ((base.stem() += "_16") += base.extension());
  std::error_code error;
  if (!fs::is_regular_file(base, error) || !fs::is_regular_file(widescreen, error)) return std::nullopt;
  try {
    return StockMatch{ReadWholeFile(base), ReadWholeFile(widescreen), factor_};
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

}  // namespace layout
