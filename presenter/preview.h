#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <span>
#include <vector>

#include "layout/result.h"
#include "layout/run.h"
#include "presenter/excerpt.h"
#include "presenter/file_text.h"
#include "layout/settings.h"
#include "layout/stock_pair.h"
#include "scene/scene.h"

// The layout-file window without its toolkit: what is loaded, what the engine
// makes of it under the window's settings and the user's roles, and the rows
// the window shows. Texts are UTF-8; file bytes are never decoded.
namespace presenter {

enum class Filter : std::uint8_t { All, Warnings, Errors };
enum class Severity : std::uint8_t { None, Warning, Error };

// One file of the source, as read, and the engine's result for it, which
// views its bytes: the two stay together where the file was loaded.
struct LoadedFile {
  LoadedFile() = default;
  LoadedFile(const LoadedFile&) = delete;
  LoadedFile& operator=(const LoadedFile&) = delete;

  std::filesystem::path path;
  std::filesystem::path base;  // the folder its relative path counts from
  bool adapted_name = false;   // named alone, with a name that says it is adapted
  std::string name;  // relative to the base, with '/'
  std::string bytes;
  // Why it was refused as it was read (too large, unreadable, written by an
  // earlier run), whatever the settings.
  std::optional<layout::Refused> refused_as_read;
  // Why nothing can be written for it, in words for the user; empty when it
  // was taken.
  std::string refusal;
  std::size_t refusal_line = 0;
  std::optional<layout::Refusal> refusal_code;
  std::vector<layout::Override> overrides;  // the user's roles in this file
  std::vector<layout::Override> unmatched;  // those that match no element
  // For an ultrawide output made from the NAME_16.xml beside the file: that
  // file's name (relative, with '/') and bytes, which the result then reads.
  std::string wide_name, wide_bytes;
  bool carried = false;
  layout::FileResult result;  // reads from `bytes`, or `wide_bytes` when carried
  // What the result and its lines are read from.
  std::string_view Input() const { return carried ? std::string_view(wide_bytes) : std::string_view(bytes); }
};
// Files never move once loaded: the deque grows without moving them.
using LoadedFiles = std::deque<LoadedFile>;

// Called after each file loaded or written with the number done and the number in all.
using Progress = std::function<void(std::size_t done, std::size_t total)>;

// One row of the table: one value of one file, or a file as a whole.
struct RowRef {
  static constexpr std::uint32_t kWholeFile = UINT32_MAX;
  std::uint32_t file;
  std::uint32_t value;  // into the file's values, or kWholeFile
};

// What a row shows. The views live until the next change of the preview.
struct RowView {
  std::string_view file;
  std::size_t line;  // 0 when the file could not be read
  std::string_view element;
  std::optional<layout::Attribute> attribute;  // none for a whole-file row
  std::optional<layout::Role> role;
  std::optional<layout::Rule> rule;  // why the value has its role
  bool role_given;  // the role comes from the user, not from the rules
  std::string_view old_text;
  std::string_view new_text;  // empty when the value stays
  std::string_view note;
  std::optional<layout::EdgeReach> edge;  // for a value at the canvas edge
  // For a value whose element leaves the window it lay on, and that
  // window's path (or for panels, the panel before the band).
  const layout::Tear* tear = nullptr;
  std::string_view window;
  Severity severity;
};

struct Counts {
  std::size_t files = 0, changes = 0, warnings = 0, errors = 0;
};

class Preview {
 public:
  // Reads a file, or the layout files under a folder (not `textures_descr`
  // folders, not NAME_16.xml outputs), and adapts them. What an interrupted
  // write left in the folder is removed first; a file that an earlier write
  // of this program made is refused (adapting it again would apply the
  // change twice). Gives an error text
  // when the source is neither; the preview is then empty.
  // Stops early, empty and with an empty text, when `stop` is requested.
  std::string Load(const std::filesystem::path& source, const Progress& progress = {},
                   std::stop_token stop = {});

  // The resolutions, the kind and the factors; the roles given in the window
  // stay. Settings the engine cannot use, or a `typed_problem` with the
  // resolutions as typed, leave every file unadapted and the status text
  // says why.
  void SetSettings(const layout::Settings& settings, std::string_view typed_problem = {});

  // Whether the outputs are NAME_21.xml files made, where a NAME_16.xml lies
  // beside a file, from that NAME_16.xml (layout::CarriesFromWide); every
  // file is adapted again when this changes.
  void SetCarry(bool carry);
  bool Carries() const { return carry_; }
  // The settings a file was adapted under: the carry's for a carried file.
  layout::Settings SettingsOf(const LoadedFile& file) const;
  // The screens its pictures show it on: a carried file before on 16:9.
  scene::Screens ScreensOf(const LoadedFile& file) const;

  void SetFilter(Filter filter);
  Filter filter() const { return filter_; }
  // Only the rows of files whose name holds this text (ASCII letters in
  // either case); empty for every file.
  void SetNameFilter(std::string text);
  const std::string& NameFilter() const { return name_filter_; }

  // The game's stock UI folder to learn from (coordcalc-adapt --like): a file
  // with a pair of the makers' files at its name follows their decisions.
  // None to go by the rules alone. Every file is adapted again.
  void SetStockFolder(std::optional<std::filesystem::path> folder);

  // The user's anchors of every file as a roles file's text, the format of
  // coordcalc-adapt --roles; and taking such a text (an anchor without a
  // file goes to every file). Gives what is wrong with a bad text, with its
  // line, and then changes nothing. Taken anchors replace those given so
  // far; only the files whose anchors change are adapted again.
  std::string RolesText() const;
  std::string TakeRoles(std::string_view text);

  // Gives the element of a visible row, and everything under it in its file,
  // a role of the user's. Only that file is adapted again.
  void SetRole(std::size_t visible_row, layout::Role role);
  // The same for elements of files by their paths, each file adapted once;
  // none takes the roles given to them and everything under them away,
  // back to the anchors the rules infer.
  struct Element {
    std::uint32_t file;
    std::string path;
  };
  void SetRole(std::span<const Element> elements, std::optional<layout::Role> role);

  // Only the rows of these elements of a file and of everything under them;
  // none for every row.
  void SetElementFilter(std::optional<std::uint32_t> file, std::vector<std::string> paths);

  std::size_t RowCount() const { return visible_.size(); }
  RowView Row(std::size_t visible_row) const;
  // Which value a visible row shows, and where that value is shown now, if
  // it is: a value keeps its reference through role and settings changes.
  RowRef RefAt(std::size_t visible_row) const { return rows_[visible_[visible_row]]; }
  std::optional<std::size_t> VisibleRowOf(RowRef ref) const;
  // The lines around a row: `radius` before and after, with the adapted line
  // after the row's own when its value changes.
  std::vector<ExcerptLine> Excerpt(std::size_t visible_row, std::size_t radius) const;

  Counts counts() const { return counts_; }
  // "3 файла, 25 изменений, 2 предупреждения, 0 ошибок", then what the
  // settings, the stock folder and the roles warn of.
  std::string StatusText() const;
  // What the run would warn of as a whole.
  std::vector<layout::Warned> Warnings() const;
  // The stock folder as found (see layout::CheckStockFolder); none when none is set.
  const std::optional<layout::StockCheck>& Stock() const { return stock_check_; }
  // What an interrupted write left in the folder and the loading removed.
  const std::vector<std::filesystem::path>& LeftByInterruptedWrite() const { return left_; }

  const LoadedFiles& files() const { return files_; }
  // The settings the files are adapted under (the user's roles are the files' own).
  const layout::Settings& settings() const { return settings_; }

 private:
  // Runs a change; when it fails part-way (out of memory) the preview is
  // left empty rather than with rows that name values no longer there.
  template <class Change>
  auto Consistently(Change&& change) {
    try {
      return change();
    } catch (...) {
      files_.clear();
      rows_.clear();
      visible_.clear();
      counts_ = Counts{};
      throw;
    }
  }
  std::string LoadFrom(const std::filesystem::path& source, const Progress& progress, std::stop_token stop);
  void ApplySettings(const layout::Settings& settings, std::string_view typed_problem);
  // Reads a source into a file loaded, and whether an earlier write made it.
  static void Read(LoadedFile& file, const layout::SourceFile& found, layout::Records& records);
  void Adapt(LoadedFile& file) const;
  // Reads the NAME_16.xml beside a file, once; whether there is one.
  static bool ReadWide(LoadedFile& file);
  static void Refuse(LoadedFile& file, const layout::Refused& refused);
  void CollectRows();
  void Refilter();
  bool UnderElementFilter(RowRef ref) const;
  static bool Shown(const layout::Value& value);
  RowView ViewOf(std::uint32_t row) const;

  layout::Settings settings_;
  std::string settings_problem_ = "Разрешение не задано";
  LoadedFiles files_;
  std::vector<RowRef> rows_;
  std::vector<std::uint32_t> visible_;  // into rows_
  Filter filter_ = Filter::All;
  bool carry_ = false;
  std::string name_filter_;
  std::optional<std::uint32_t> element_file_;
  std::vector<std::string> element_paths_;
  std::optional<layout::StockFolder> stock_;
  std::optional<layout::StockCheck> stock_check_;
  std::vector<std::filesystem::path> left_;
  Counts counts_;
};

// A resolution's width or height as typed in the window: a number the
// calculator reads ("1280", "1366.5"), else nothing.
std::optional<long double> ReadSize(std::string_view text);

}  // namespace presenter
