// maker_agreement: how close the engine comes to widescreen files made by hand.
//
//   maker_agreement PAIRS --to WxH [--kind K] [--like STOCK] [--list]
//   maker_agreement PAIRS --ultrawide --engine anomaly --to 2560x1080 [--list]
//
// PAIRS holds NAME.xml (made for 4:3) beside NAME_16.xml (made by hand for a
// wide screen). Each base file is adapted in memory as coordcalc-adapt would
// adapt it, then compared with its NAME_16.xml element by element (path and
// occurrence) and value by value: a value agrees when it is within 1 unit of
// the hand-made one. Prints, per attribute, the share that agrees and the
// share among the values the makers changed.
//
// Also counts the windows taken apart (composition.h): those the engine
// flags in its files, against those the makers' own NAME_16.xml takes apart
// from NAME.xml.
//
// With --ultrawide, the NAME_21.xml that coordcalc-adapt makes of each pair
// is compared instead with the NAME_16.xml carried on as modders carry theirs
// (CarriedByAnchors): "changed" then counts the values that differ from
// NAME_16.xml.
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iomanip>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "adapt/options.h"
#include "layout/adapter.h"
#include "layout/composition.h"
#include "layout/file_io.h"
#include "layout/scanner.h"
#include "layout/stock_pair.h"
#include "layout/ultrawide.h"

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

// The factor most of the widths the makers changed follow, to three decimals.
long double WidthsFactor(const std::map<std::string, std::string>& base, const std::map<std::string, std::string>& wide) {
  std::map<long, int> counts;
  for (const auto& [key, text] : wide) {
    const auto before = base.find(key);
    if (!key.ends_with(" width") || before == base.end()) continue;
    const auto b = Number(before->second), w = Number(text);
    if (b && w && *b != 0 && std::fabs(*b - *w) > 1) ++counts[std::lround(*w / *b * 1000)];
  }
  long best = 800;  // the first game's 5:3, for a file whose widths tell none
  int most = 0;
  for (const auto& [factor, count] : counts)
    if (count > most) best = factor, most = count;
  return best / 1000.0L;
}

// A NAME_16.xml carried on to a wider screen as modders carry their 16:9
// files by hand: y and heights stay; widths and offsets inside a placed
// element are multiplied by k; a full-screen wrapper, a bar across the whole
// screen with what is in it, and rectangles inside texture images stay; any
// other element keeps the anchor its x followed from NAME.xml to NAME_16.xml
// (from the left x k, from the right 1024 - (1024 - x) k, centred
// 512 - (512 - x) k), or where that shows none (kept, placed by hand, new)
// the edge or the centre its own centre is nearest (its quarter of the
// canvas). With `seen_only`, always the quarter: what one sees of it.
// Written apart from the engine's anchors, to check them.
class CarriedByAnchors : public layout::TagHandler {
 public:
  CarriedByAnchors(long double k, long double wide_k, const std::map<std::string, std::string>& base, bool seen_only)
      : k_(k), wide_k_(wide_k), base_(base), seen_only_(seen_only) {}
  void Open(const layout::StartTag& tag) override {
    const Place parent = places_.empty() ? Place{} : places_.back();
    path_.push_back(path_.empty() ? std::string(tag.name) : path_.back() + "/" + std::string(tag.name));
    const std::string element = path_.back() + "#" + std::to_string(occurrences_[path_.back()]++);
    std::map<std::string, long double> v;
    bool centred = false;
    for (const layout::ScannedAttribute& a : tag.attributes) {
      if (a.name == "alignment") centred = a.value.find('c') != std::string_view::npos;
      for (const char* name : kCompared)
        if (const auto n = NumberIn(a.value); a.name == name && n) v[name] = *n;
    }
    const auto has = [&](const char* name) { return v.count(name) > 0; };
    const auto is = [&](const char* name, long double n) { return has(name) && v[name] == n; };
    Place place;
    place.texture = parent.texture || tag.name == "texture";
    place.kept = parent.kept;
    const bool positioned = has("x") || has("y") || has("width") || has("height");
    const bool wrapper = (!has("x") || is("x", 0)) && (!has("y") || is("y", 0)) && is("width", 1024) &&
                         is("height", 768);
    const long double x = has("x") ? v["x"] : 0;
    const bool bar = has("width") && x <= 4 && 1024 - (x + v["width"]) <= 4;
    if (!parent.nests && !place.texture && !wrapper && bar) place.kept = true;
    place.nests = !place.texture && (parent.nests || (positioned && !wrapper));
    const bool stays = place.texture || place.kept || (!parent.nests && wrapper);
    for (const auto& [name, value] : v) {
      long double carried = value;
      const bool across = std::string_view(name) == "x" || std::string_view(name) == "width";
      if (!stays && across) {
        if (std::string_view(name) == "width" || parent.nests) {
          carried = value * k_;
        } else {
          const long double centre = centred ? x : x + (has("width") ? v["width"] : 0) / 2;
          const Anchor seen = centre < 256 ? Anchor::Left : centre > 768 ? Anchor::Right : Anchor::Centre;
          const Anchor anchor = seen_only_ ? seen : MakersAnchor(element, x).value_or(seen);
          carried = Moved(anchor, x, k_);
        }
      }
      values[element + " " + name] = carried;
    }
    places_.push_back(place);
  }
  void Close() override {
    path_.pop_back();
    places_.pop_back();
  }
  std::map<std::string, long double> values;

 private:
  struct Place {
    bool texture = false, kept = false, nests = false;
  };
  enum class Anchor { Left, Centre, Right };
  static long double Moved(Anchor anchor, long double x, long double k) {
    switch (anchor) {
      case Anchor::Left: return x * k;
      case Anchor::Right: return 1024 - (1024 - x) * k;
      case Anchor::Centre: break;
    }
    return 512 - (512 - x) * k;
  }
  // The one anchor that takes the base's x to NAME_16.xml's within a unit.
  std::optional<Anchor> MakersAnchor(const std::string& element, long double wide_x) const {
    const auto base = base_.find(element + " x");
    if (base == base_.end()) return std::nullopt;
    const std::optional<long double> x = NumberIn(base->second);
    if (!x || std::fabs(*x - wide_x) <= 1) return std::nullopt;
    std::optional<Anchor> found;
    int fits = 0;
    for (const Anchor anchor : {Anchor::Left, Anchor::Centre, Anchor::Right})
      if (std::fabs(Moved(anchor, *x, wide_k_) - wide_x) <= 1) found = anchor, ++fits;
    return fits == 1 ? found : std::nullopt;
  }
  static std::optional<long double> NumberIn(std::string_view text) {
    const std::string copy(text);
    char* end = nullptr;
    const long double n = std::strtold(copy.c_str(), &end);
    if (end == copy.c_str()) return std::nullopt;
    return n;
  }
  long double k_, wide_k_;
  const std::map<std::string, std::string>& base_;
  bool seen_only_;
  std::vector<std::string> path_;
  std::vector<Place> places_;
  std::map<std::string, int> occurrences_;
};

// "path#occurrence attribute" -> the value as text, carried by CarriedByAnchors.
std::map<std::string, std::string> Carried(std::string_view bytes, long double k, long double wide_k,
                                           const std::map<std::string, std::string>& base, bool seen_only) {
  CarriedByAnchors carried(k, wide_k, base, seen_only);
  layout::Scanner scanner;
  if (scanner.Scan(bytes, carried)) return {};
  std::map<std::string, std::string> texts;
  for (const auto& [key, value] : carried.values) {
    std::ostringstream text;
    text << std::setprecision(10) << value;
    texts[key] = text.str();
  }
  return texts;
}

// The windows of `base` that the makers' `made` takes apart, matched by
// element path and occurrence; an element `made` lacks stays where it was.
std::vector<layout::Tear> MakersTears(std::string_view base_bytes, std::string_view made_bytes,
                                      const layout::Settings& settings) {
  layout::ElementTree base, made;
  if (base.Build(base_bytes) || made.Build(made_bytes)) return {};
  layout::AnchorInference inference;
  std::vector<bool> applied;
  std::vector<layout::Anchoring> anchors;
  inference.Run(base, "", settings, applied, anchors);
  std::vector<layout::Box> before, after;
  layout::BoxesOf(base, settings, before);
  layout::BoxesOf(made, settings, after);
  std::map<std::string, std::size_t> made_index;
  const std::vector<std::uint32_t> made_occurrences = made.Occurrences();
  for (std::size_t i = 0; i < made.Elements().size(); ++i)
    made_index[std::string(made.PathOf(made.Elements()[i])) + "#" + std::to_string(made_occurrences[i])] = i;
  const std::vector<std::uint32_t> occurrences = base.Occurrences();
  std::vector<layout::Landing> landings(base.Elements().size());
  for (std::size_t i = 0; i < landings.size(); ++i) {
    const auto m = made_index.find(std::string(base.PathOf(base.Elements()[i])) + "#" + std::to_string(occurrences[i]));
    landings[i].before = before[i];
    landings[i].after = m == made_index.end() ? before[i] : after[m->second];
  }
  std::vector<layout::Tear> tears;
  layout::TearsOf(inference.windows(), landings, {}, tears);
  return tears;
}

struct TornCount {
  long tears = 0, files = 0;
  void Add(std::size_t n) { tears += static_cast<long>(n), files += n > 0; }
};

void ListTears(const std::string& file, const char* whose, const std::vector<layout::Tear>& tears,
               const layout::ElementTree& tree) {
  for (const layout::Tear& t : tears)
    std::cout << file << " torn (" << whose << "): " << tree.PathOf(tree.Elements()[t.element])
              << (t.band ? " opens a band after " : " leaves ") << tree.PathOf(tree.Elements()[t.other]) << '\n';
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
  const bool ultrawide = std::erase(arguments, "--ultrawide") > 0;
  const bool seen_only = std::erase(arguments, "--seen") > 0;
  arguments.push_back(argv[1]);
  const adapt::Parsed parsed = adapt::ParseOptions(arguments);
  const auto* options = std::get_if<adapt::Options>(&parsed);
  if (!options) {
    std::cerr << "maker_agreement: bad options\n";
    return 2;
  }
  std::optional<layout::StockFolder> stock;
  if (!options->like.empty()) stock.emplace(options->like);
  layout::Adapter adapter(ultrawide ? layout::CarrySettings(options->settings) : options->settings);
  const long double k = layout::kWideAspect * options->settings.to.height / options->settings.to.width;

  std::map<std::string, Tally> tallies;
  TornCount our_torn, makers_torn;
  std::size_t files = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(pairs)) {
    const fs::path base = entry.path();
    if (base.extension() != ".xml" || base.stem().string().ends_with("_16")) continue;
    const fs::path made = base.parent_path() / (base.stem().string() + "_16.xml");
    if (!fs::exists(made)) continue;
    ++files;
    const std::string base_bytes = layout::ReadWholeFile(base), made_bytes = layout::ReadWholeFile(made);
    // The file adapted: the base, or for an ultrawide file the NAME_16.xml.
    const std::string& bytes = ultrawide ? made_bytes : base_bytes;
    std::optional<layout::StockMatch> match;
    if (ultrawide)
      match = layout::CarryPair(base_bytes, made_bytes);
    else if (stock)
      match = stock->Find(base.filename().string());
    const layout::FileResult& result = adapter.Adapt((ultrawide ? made : base).generic_string(), bytes,
                                                     match ? &*match : nullptr);
    const std::string ours = result.Accepted() ? result.Output() : bytes;
    our_torn.Add(result.tears.size());
    const std::vector<layout::Tear> makers = MakersTears(base_bytes, made_bytes, options->settings);
    makers_torn.Add(makers.size());
    if (list) {
      ListTears(base.filename().string(), "ours", result.tears, result.tree);
      layout::ElementTree base_tree;
      if (!base_tree.Build(base_bytes)) ListTears(base.filename().string(), "makers'", makers, base_tree);
    }
    const auto before = ValuesOf(bytes);
    const auto after = ValuesOf(ours);
    auto wanted = ValuesOf(made_bytes);
    if (ultrawide) {
      const auto base_values = ValuesOf(base_bytes);
      wanted = Carried(made_bytes, k, WidthsFactor(base_values, wanted), base_values, seen_only);
    }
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
  std::cout << "torn windows: ours " << our_torn.tears << " in " << our_torn.files << " files, the makers' own "
            << makers_torn.tears << " in " << makers_torn.files << " files\n";
  return 0;
}
