// maker_agreement: how close the engine comes to widescreen files made by hand.
//
//   maker_agreement PAIRS --to WxH [--kind K] [--like STOCK]
//
// PAIRS holds NAME.xml (made for 4:3) beside NAME_16.xml (made by hand for a
// wide screen). Each base file is adapted in memory as coordcalc-adapt would
// adapt it, then compared with its NAME_16.xml element by element (path and
// occurrence) and value by value: a value agrees when it is within 1 unit of
// the hand-made one. Prints, per attribute, the share that agrees and the
// share among the values the makers changed.
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iomanip>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "adapt/options.h"
#include "layout/adapter.h"
#include "layout/file_io.h"
#include "layout/scanner.h"
#include "layout/stock_pair.h"

namespace {
namespace fs = std::filesystem;

constexpr const char* kCompared[] = {"x", "y", "width", "height"};

// "path#occurrence attribute" -> value text, for the four geometry attributes.
class Values : public layout::TagHandler {
 public:
  void Open(const layout::StartTag& tag) override {
    sizes_.push_back(path_.size());
    if (!path_.empty()) path_ += '/';
    path_ += tag.name;
    const std::string element = path_ + "#" + std::to_string(occurrences_[path_]++);
    for (const layout::ScannedAttribute& a : tag.attributes)
      for (const char* name : kCompared)
        if (a.name == name) values[element + " " + name] = std::string(a.value);
  }
  void Close() override {
    path_.resize(sizes_.back());
    sizes_.pop_back();
  }
  std::map<std::string, std::string> values;

 private:
  std::string path_;
  std::vector<std::size_t> sizes_;
  std::map<std::string, int> occurrences_;
};

std::map<std::string, std::string> ValuesOf(std::string_view bytes) {
  Values values;
  layout::Scanner scanner;
  if (scanner.Scan(bytes, values)) return {};
  return std::move(values.values);
}

std::optional<long double> Number(const std::string& text) {
  char* end = nullptr;
  const long double n = std::strtold(text.c_str(), &end);
  if (end == text.c_str()) return std::nullopt;
  return n;
}

struct Tally {
  long all = 0, agree = 0, changed = 0, changed_agree = 0;
};

std::string Percent(long part, long whole) {
  std::ostringstream out;
  out << std::fixed << std::setprecision(1) << (whole ? 100.0 * part / whole : 0.0) << " %";
  return out.str();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: maker_agreement PAIRS --to WxH [--kind K] [--like STOCK]\n";
    return 2;
  }
  const fs::path pairs = argv[1];
  // The remaining options are coordcalc-adapt's own, with the pairs folder as
  // its path; --list prints each value that disagrees.
  std::vector<std::string_view> arguments(argv + 2, argv + argc);
  const bool list = std::erase(arguments, "--list") > 0;
  arguments.push_back(argv[1]);
  const adapt::Parsed parsed = adapt::ParseOptions(arguments);
  const auto* options = std::get_if<adapt::Options>(&parsed);
  if (!options) {
    std::cerr << "maker_agreement: bad options\n";
    return 2;
  }
  std::optional<layout::StockFolder> stock;
  if (!options->like.empty()) stock.emplace(options->like);
  layout::Adapter adapter(options->settings);

  std::map<std::string, Tally> tallies;
  std::size_t files = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(pairs)) {
    const fs::path base = entry.path();
    if (base.extension() != ".xml" || base.stem().string().ends_with("_16")) continue;
    const fs::path made = base.parent_path() / (base.stem().string() + "_16.xml");
    if (!fs::exists(made)) continue;
    ++files;
    const std::string bytes = layout::ReadWholeFile(base);
    std::optional<layout::StockMatch> match;
    if (stock) match = stock->Find(base.filename().string());
    const layout::FileResult& result = adapter.Adapt(base.generic_string(), bytes, match ? &*match : nullptr);
    const std::string ours = result.Accepted() ? result.Output() : bytes;
    const auto before = ValuesOf(bytes);
    const auto after = ValuesOf(ours);
    const auto wanted = ValuesOf(layout::ReadWholeFile(made));
    for (const auto& [key, text] : wanted) {
      const auto got = after.find(key);
      const auto was = before.find(key);
      if (got == after.end() || was == before.end()) continue;
      const auto w = Number(text), g = Number(got->second), b = Number(was->second);
      if (!w || !g || !b) continue;
      Tally& t = tallies[key.substr(key.rfind(' ') + 1)];
      const bool agrees = std::fabs(*w - *g) <= 1;
      if (list && !agrees)
        std::cout << base.filename().string() << ' ' << key << ": " << was->second << " -> " << got->second
                  << ", made " << text << '\n';
      ++t.all;
      t.agree += agrees;
      if (std::fabs(*w - *b) > 1) {
        ++t.changed;
        t.changed_agree += agrees;
      }
    }
  }
  std::cout << files << " pairs\n"
            << std::left << std::setw(8) << "value" << std::right << std::setw(8) << "values" << std::setw(10)
            << "agree" << std::setw(10) << "changed" << std::setw(18) << "changed, agree\n";
  for (const char* name : kCompared) {
    const Tally& t = tallies[name];
    std::cout << std::left << std::setw(8) << name << std::right << std::setw(8) << t.all << std::setw(10)
              << Percent(t.agree, t.all) << std::setw(10) << t.changed << std::setw(17)
              << Percent(t.changed_agree, t.changed) << '\n';
  }
  return 0;
}
