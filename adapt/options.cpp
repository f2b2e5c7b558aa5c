/*
 * Turns the command line into Options, or into a request for help or the version, or into a
 * message saying what is wrong. ParseOptions walks the arguments once through a cursor that its
 * loop and its value reader share, and stops at the first problem. The small readers above it
 * check one kind of value each and return nothing, or an error text, when it does not fit. Rules
 * that involve several options are checked after the loop, since options may come in any order.
 */
#include "adapt/options.h"

#include <charconv>

#include "layout/engine_files.h"
#include "layout/file_io.h"
#include "layout/roles_file.h"

namespace adapt {
namespace {

// A positive whole number of pixels.
std::optional<core::Number> Pixels(std::string_view text) {
  unsigned long long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be digits: "1280px" stops at the p, an empty text or a sign fails at once,
  // and a number too large for the type gives an error. Zero parses but is no size.
  if (error != std::errc() || end != text.data() + text.size() || value == 0) return std::nullopt;
  return static_cast<core::Number>(value);
}

// "1280x1024", or a screen's shape: "16:9"
std::optional<layout::Resolution> ResolutionOf(std::string_view text) {
  // Shapes come first; "16:9" has no x and would fail the split below.
  if (const std::optional<layout::Resolution> named = layout::NamedScreen(text)) return named;
  // Split at the first x: "1280x1024" gives 1280 and 1024, while "1280x10x24" fails because
  // "10x24" is no number.
  const std::size_t x = text.find_first_of("xX");
  if (x == std::string_view::npos) return std::nullopt;
  const std::optional<core::Number> width = Pixels(text.substr(0, x));
  const std::optional<core::Number> height = Pixels(text.substr(x + 1));
  if (!width || !height) return std::nullopt;
  return layout::Resolution{*width, *height};
}

constexpr std::string_view kRoleForm =
    "expected [FILE:]PATH=ANCHOR, ANCHOR one of left, centre, right, scaled, kept";

// Gives what is wrong with the roles file, with the line, or nothing.
std::string ReadRolesFile(const std::filesystem::path& path, std::vector<layout::Override>& overrides) {
  std::string bytes;
  try {
    bytes = layout::ReadWholeFile(path);
  } catch (const std::exception&) {
    return "cannot read the roles file " + path.string();
  }
  layout::ReadRoles read = layout::RolesFromText(bytes);
  // A bad_line of 0 means that no line was bad. Returning before the insert leaves the overrides
  // as they were, so a file with one bad line adds none of its roles.
  if (read.bad_line != 0)
    return path.string() + ":" + std::to_string(read.bad_line) + ": bad role '" + read.bad_text + "': " +
           std::string(kRoleForm);
  overrides.insert(overrides.end(), read.overrides.begin(), read.overrides.end());
  return {};
}

// A cursor over the arguments. Take does not check for the end, so AtEnd must be asked first.
class Arguments {
 public:
  explicit Arguments(std::span<const std::string_view> list) : list_(list) {}
  bool AtEnd() const { return next_ == list_.size(); }
  std::string_view Take() { return list_[next_++]; }

 private:
  std::span<const std::string_view> list_;
  std::size_t next_ = 0;
};

}  // namespace

const std::string_view kUsage =
    "usage: coordcalc-adapt [--from WxH] --to WxH|SHAPE [--kind x(y)|xy|y(x)]\n"
    "                       [--exact-factors] [--engine stock|openxray|ixray|ogsr|anomaly]\n"
    "                       [--suffix S] [--out DIR | --in-place] [--overwrite] [--dry-run]\n"
    "                       [--role [FILE:]PATH=ANCHOR]... [--roles FILE] [--like STOCK]\n"
    "                       [--stretch] [--report FILE.csv] [--picture DIR] PATH...\n";

Parsed ParseOptions(std::span<const std::string_view> list) {
  Options options;
  options.settings.kind = layout::Kind::XofY;
  bool have_to = false;
  // Counts uses of --out and --in-place, so giving --out twice is refused as well.
  int outputs = 0;
  Arguments args(list);
  bool options_end = false;
  while (!args.AtEnd()) {
    std::string_view arg = args.Take();
    // After a bare "--" the rest are paths, even those that begin with dashes. An argument with a
    // single dash is a path too.
    if (options_end || !arg.starts_with("--")) {
      options.paths.emplace_back(std::string(arg));
      continue;
    }
    if (arg == "--") {
      options_end = true;
      continue;
    }
    // "--name=value" or "--name value"
    std::optional<std::string_view> inline_value;
    // Cut at the first '=', so a value may contain more of them: "--role=w/main_wnd/frame=left"
    // gives --role and "w/main_wnd/frame=left".
    if (const std::size_t eq = arg.find('='); eq != std::string_view::npos) {
      inline_value = arg.substr(eq + 1);
      arg = arg.substr(0, eq);
    }
    // True when no value was attached. "--help=x" is therefore not taken as help and ends as an
    // unknown option.
    const auto flag = [&]() -> bool { return !inline_value; };
    // Call it once per option, as it may move the cursor. An attached value wins even when empty,
    // as in "--suffix="; otherwise the next argument is taken whatever it looks like, so "--to
    // --dry-run" fails as a bad resolution.
    const auto value = [&]() -> std::optional<std::string_view> {
      if (inline_value) return inline_value;
      if (args.AtEnd()) return std::nullopt;
      return args.Take();
    };
    const std::string name(arg);
    if (arg == "--help" && flag()) return ShowHelp{};
    if (arg == "--version" && flag()) return ShowVersion{};
    if ((arg == "--exact-factors" || arg == "--stretch" || arg == "--in-place" || arg == "--overwrite" || arg == "--dry-run") && !flag())
      return BadOptions{name + " takes no value"};
    if (arg == "--exact-factors") {
      options.settings.exact_factors = true;
    } else if (arg == "--stretch") {
      options.settings.stretch = true;
    } else if (arg == "--in-place") {
      options.output.destination = layout::Destination::InPlace;
      ++outputs;
    } else if (arg == "--overwrite") {
      options.output.overwrite = true;
    } else if (arg == "--dry-run") {
      options.dry_run = true;
    } else if (arg == "--from" || arg == "--to" || arg == "--kind" || arg == "--suffix" || arg == "--out" ||
               arg == "--role" || arg == "--roles" || arg == "--like" || arg == "--report" ||
               arg == "--picture" || arg == "--engine") {
      const std::optional<std::string_view> v = value();
      if (!v) return BadOptions{name + " needs a value"};
      if (arg == "--from" || arg == "--to") {
        const std::optional<layout::Resolution> resolution = ResolutionOf(*v);
        if (!resolution)
          return BadOptions{"bad resolution '" + std::string(*v) + "' for " + name +
                            ": expected WxH, such as 1280x1024, or a shape: 5:3, 16:10, 16:9, 21:9, 32:9"};
        (arg == "--from" ? options.settings.from : options.settings.to) = *resolution;
        have_to = have_to || arg == "--to";
        // Noted apart from the value, because the setting has a default: naming that same screen
        // still counts as given and lets an adapted file be read.
        options.from_given = options.from_given || arg == "--from";
      } else if (arg == "--engine") {
        const std::optional<layout::Engine> engine = layout::EngineNamed(*v);
        if (!engine)
          return BadOptions{"bad engine '" + std::string(*v) + "': expected stock, openxray, ixray, ogsr or anomaly"};
        options.settings.engine = *engine;
      } else if (arg == "--kind") {
        const std::optional<layout::Kind> kind = layout::KindNamed(*v);
        if (!kind) return BadOptions{"bad kind '" + std::string(*v) + "': expected xy, x(y) or y(x)"};
        options.settings.kind = *kind;
      } else if (arg == "--suffix") {
        // The suffix becomes part of a file name; a separator would point the output at another
        // folder. Both kinds of slash are refused on every platform.
        if (v->empty() || v->find_first_of("/\\") != std::string_view::npos)
          return BadOptions{"bad suffix '" + std::string(*v) + "': it must be a non-empty part of a file name"};
        options.output.suffix = *v;
        options.suffix_given = true;
      } else if (arg == "--out") {
        options.output.folder = std::string(*v);
        options.output.destination = layout::Destination::Folder;
        ++outputs;
      } else if (arg == "--role") {
        const std::optional<layout::Override> given = layout::OverrideNamed(*v);
        if (!given) return BadOptions{"bad role '" + std::string(*v) + "': " + std::string(kRoleForm)};
        options.settings.overrides.push_back(*given);
      } else if (arg == "--roles") {
        if (std::string problem = ReadRolesFile(std::string(*v), options.settings.overrides); !problem.empty())
          return BadOptions{problem};
      } else if (arg == "--like") {
        options.like = std::string(*v);
      } else if (arg == "--picture") {
        options.picture = std::string(*v);
      } else {
        // Takes --report by elimination: a name added to the list above without its own branch
        // would land here.
        options.report = std::string(*v);
      }
    } else {
      return BadOptions{"unknown option " + name};
    }
  }
  if (outputs > 1) return BadOptions{"choose one of --out and --in-place"};
  if (options.suffix_given && options.output.destination == layout::Destination::InPlace)
    return BadOptions{"--suffix names new files; --in-place writes none"};
  // The new screen has no usable default, so leaving it out is an error, whereas --from may be
  // omitted.
  if (!have_to) return BadOptions{"--to is needed: the new resolution, such as --to 1280x1024"};
  if (options.paths.empty()) return BadOptions{"no file or folder given"};
  return options;
}

}  // namespace adapt
