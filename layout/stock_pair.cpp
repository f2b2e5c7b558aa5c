/*
 * Reads pairs of a stock UI file and its widescreen sibling, giving nothing when either is absent
 * or unreadable. The constructor walks the folder once, collects the pairs through Find and
 * derives factor_ from them; each later Find reads its two files afresh and hands that factor on.
 * FindUltrawide pairs the widescreen file with the ultrawide one and passes 0 for the factor.
 */
#include "layout/stock_pair.h"

#include "layout/engine_files.h"
#include "layout/file_io.h"
#include "layout/learning.h"
#include "layout/output.h"

namespace layout {
namespace fs = std::filesystem;
namespace {

// The two files of a pair, when both are there and readable.
std::optional<StockMatch> Read(const fs::path& before, const fs::path& after, long double factor) {
  std::error_code error;
  if (!fs::is_regular_file(before, error) || !fs::is_regular_file(after, error)) return std::nullopt;
  try {
    return StockMatch{ReadWholeFile(before), ReadWholeFile(after), factor};
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

// Keeps the siblings out of the walk, so that a widescreen file is not taken for a base itself.
bool IsBaseName(const fs::path& file) {
  const std::string stem = file.stem().string();
  return file.extension() == ".xml" && !stem.ends_with(kWideSuffix) && !stem.ends_with(kUltrawideSuffix);
}

}  // namespace

StockFolder::StockFolder(fs::path folder) : folder_(std::move(folder)) {
  std::vector<StockMatch> pairs;
  std::error_code error;
  // An error ends the walk without an exception; the factor then comes from the pairs found so
  // far.
  for (auto it = fs::recursive_directory_iterator(folder_, error); !error && it != fs::recursive_directory_iterator();
       it.increment(error)) {
    const fs::path& base = it->path();
    if (!IsBaseName(base)) continue;
    // factor_ is still 0 at this point, so the pairs collected here carry no folder factor.
    if (std::optional<StockMatch> pair = Find(base.lexically_relative(folder_).generic_string()))
      pairs.push_back(std::move(*pair));
  }
  factor_ = MakersFactor(pairs);
}

std::optional<StockMatch> StockFolder::Find(std::string_view name) const {
  const fs::path base = folder_ / fs::path(std::string(name));
  return Read(base, SiblingOf(base, ScreenFile::Wide), factor_);
}

std::optional<StockMatch> StockFolder::FindUltrawide(std::string_view name) const {
  const fs::path base = folder_ / fs::path(std::string(name));
  return Read(SiblingOf(base, ScreenFile::Wide), SiblingOf(base, ScreenFile::Ultrawide), 0);
}

}  // namespace layout
