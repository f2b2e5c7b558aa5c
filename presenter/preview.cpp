/*
 * Loads layout files into memory, adapts each one under the current settings and roles, and keeps
 * a filtered table of the resulting values. Nearly every change takes the same path: Adapt
 * rebuilds a file's result from its stored bytes, CollectRows rebuilds rows_ and the counts from
 * the results, and Refilter rebuilds visible_ from rows_. Each stage holds indices into the one
 * before, so a change at one stage must be followed by the later ones. Changes that touch results
 * or rows run inside Consistently, which empties the preview if they throw.
 */
#include "presenter/preview.h"

#include "layout/roles_file.h"
#include "presenter/file_text.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <system_error>
#include <variant>

#include "core/conversion.h"
#include "core/number_reading.h"
#include "layout/adapter.h"
#include "layout/engine_files.h"
#include "layout/file_io.h"
#include "layout/output.h"
#include "layout/sha256.h"
#include "layout/ultrawide.h"
#include "presenter/run_texts.h"
#include "presenter/texts.h"

namespace presenter {
namespace fs = std::filesystem;
namespace {

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Errors are tested first, so a note that counted as both would show as an error.
Severity SeverityOf(layout::Note note) {
  if (layout::IsError(note)) return Severity::Error;
  if (layout::IsWarning(note)) return Severity::Warning;
  return Severity::None;
}

// Whether an element's path is `top`'s or one under it ("w/main" is under "w", not under "w/ma").
bool AtOrUnder(std::string_view path, std::string_view top) {
  // The size test comes first, so the index is read only when the path is longer than `top`. For
  // "w/main" under "w", path[1] is '/', which matches; for "w2" it is '2', which does not.
  return path.starts_with(top) && (path.size() == top.size() || path[top.size()] == '/');
}

}  // namespace

// Each byte is widened by itself, which is enough for ASCII digits and the '.' separator. A parsed
// infinity or NaN is rejected too; any other range check is left to the settings.
std::optional<long double> ReadSize(std::string_view text) {
  const std::u16string wide(text.begin(), text.end());
  core::Number value;
  if (!core::TryParseNumber(wide, u'.', value) || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::string Preview::Load(const fs::path& source, const Progress& progress, std::stop_token stop) {
  return Consistently([&] { return LoadFrom(source, progress, stop); });
}

// The old files go first, together with the element filter, because that filter names a file by an
// index that means nothing after a reload. The name and severity filters, the settings and the
// stock folder stay and apply to the new files. Each way out runs CollectRows, so that no row is
// left pointing at a removed file.
std::string Preview::LoadFrom(const fs::path& source, const Progress& progress, std::stop_token stop) {
  files_.clear();
  element_file_.reset();
  element_paths_.clear();
  std::error_code error;
  // The error_code forms do not throw: a path that cannot be examined counts as neither a file nor
  // a folder and gets the error text.
  if (!fs::is_directory(source, error) && !fs::is_regular_file(source, error)) {
    CollectRows();
    return "Нет такого файла или папки: " + TextOf(source);
  }
  // Earlier outputs beside their sources are never sources, whatever the target.
  // Adapted files (NAME_16.xml, the makers' or an earlier write's) are no sources.
  const layout::OutputRule outputs;
  layout::Sources sources = layout::CollectSources(std::span(&source, 1), outputs);
  if (!sources.problems.empty()) {
    CollectRows();
    return "Не удалось открыть " + TextOf(source) + ": " + sources.problems.front().second;
  }

  // The base folder is taken from the first source found, so when there are no sources nothing is
  // removed and the list is empty.
  left_ = sources.files.empty() ? std::vector<fs::path>() : layout::RemoveWhatAWriteLeft(sources.files.front().base);
  // Every file is read before any is adapted: the reads follow one another
  // and the adapting then runs on what is in memory (150 files under wine:
  // 40 ms so, 55 ms read and adapted by turns). Progress counts both passes.
  const std::size_t steps = 2 * sources.files.size();
  // Asked before each file in both passes. It drops the files already read, so a stopped load
  // leaves an empty preview rather than half of one; a request that arrives during the last
  // adaptation no longer has an effect.
  const auto stopped = [&] {
    if (!stop.stop_requested()) return false;
    files_.clear();
    CollectRows();
    return true;
  };
  layout::Records records;
  for (std::size_t i = 0; i < sources.files.size(); ++i) {
    if (stopped()) return {};
    // The file is built in place in the deque, since it can be neither copied nor moved and its
    // result will view its own bytes. One `records` serves all the reads of a load.
    Read(files_.emplace_back(), sources.files[i], records);
    if (progress) progress(i + 1, steps);
  }
  for (std::size_t i = 0; i < files_.size(); ++i) {
    if (stopped()) return {};
    Adapt(files_[i]);
    // With 3 files `steps` is 6: the reads reported 1 to 3, and the adapting goes on with 4 to 6.
    if (progress) progress(files_.size() + i + 1, steps);
  }
  CollectRows();
  return {};
}

// Leaves the file with either its bytes or a refusal in refused_as_read. That refusal is kept
// apart from the displayed one because Adapt clears the latter on every run and must be able to
// restore it.
void Preview::Read(LoadedFile& file, const layout::SourceFile& found, layout::Records& records) {
  file.path = found.file;
  file.base = found.base;
  file.adapted_name = found.adapted_name;
  file.name = GenericTextOf(file.path.lexically_relative(file.base));
  // The name is judged against the settings, which change after loading.
  std::variant<std::string, layout::Refused> read = layout::ReadSource(found, /*from_given=*/true);
  if (auto* bytes = std::get_if<std::string>(&read)) {
    file.bytes = std::move(*bytes);
    // The hash is passed as a callable, so it is computed only if asked for. It reads file.bytes,
    // so the bytes must have been moved in before this call.
    file.refused_as_read =
        layout::RefusedAsWrittenBefore(found, [&file] { return layout::Sha256Hex(file.bytes); }, records);
  } else {
    file.refused_as_read = std::get<layout::Refused>(std::move(read));
  }
}

void Preview::SetSettings(const layout::Settings& settings, std::string_view typed_problem) {
  Consistently([&] { ApplySettings(settings, typed_problem); });
}

void Preview::ApplySettings(const layout::Settings& settings, std::string_view typed_problem) {
  settings_ = settings;
  // Roles belong to the single files; Adapt puts each file's own into its copy of the settings, so
  // the shared settings carry none.
  settings_.overrides.clear();
  const std::optional<layout::SettingsProblem> problem = layout::ProblemOf(settings_);
  // A problem with the typed text wins over one found in the settings. A non-empty text here makes
  // Adapt skip the files, so it has to be set before the loop below.
  settings_problem_ = !typed_problem.empty() ? std::string(typed_problem)
                      : problem              ? std::string(SettingsProblemText(*problem))
                                             : std::string();
  for (LoadedFile& file : files_) Adapt(file);
  CollectRows();
}

// A non-empty refusal text is what CollectRows looks at to give the file a single whole-file row
// instead of rows for its values.
void Preview::Refuse(LoadedFile& file, const layout::Refused& refused) {
  file.refusal = RefusalText(refused, file.path);
  file.refusal_line = refused.line;
  file.refusal_code = refused.why;
}

// Non-empty wide_bytes mean the file has been read already, so later changes on disk are not seen
// until the next load. A missing, refused or empty file leaves them empty, counts as absent, and
// is looked for again at the next adaptation.
bool Preview::ReadWide(LoadedFile& file) {
  if (!file.wide_bytes.empty()) return true;
  const fs::path wide = layout::SiblingOf(file.path, layout::ScreenFile::Wide);
  std::error_code error;
  if (!fs::is_regular_file(wide, error)) return false;
  std::variant<std::string, layout::Refused> read = layout::ReadSource({wide, file.base, true}, /*from_given=*/true);
  std::string* bytes = std::get_if<std::string>(&read);
  if (bytes == nullptr || bytes->empty()) return false;
  file.wide_bytes = std::move(*bytes);
  file.wide_name = GenericTextOf(wide.lexically_relative(file.base));
  return true;
}

void Preview::SetCarry(bool carry) {
  if (carry == carry_) return;
  // Set before the loop, because Adapt reads it to decide whether a file is carried.
  carry_ = carry;
  Consistently([&] {
    for (LoadedFile& file : files_) Adapt(file);
    CollectRows();
  });
}

scene::Screens Preview::ScreensOf(const LoadedFile& file) const {
  return {file.carried ? layout::kWideScreen : settings_.from, settings_.to};
}

// Depends on the `carried` flag of the file, so Adapt has to settle that flag before it asks for
// the settings.
layout::Settings Preview::SettingsOf(const LoadedFile& file) const {
  return file.carried ? layout::CarrySettings(settings_) : settings_;
}

// Can be run any number of times: all that the last run left in the result and the refusal is
// cleared first, while the bytes and the user's roles are kept. The checks go from the file's own
// refusals to the settings, so a file that could not be read stays refused even while the settings
// are unusable.
void Preview::Adapt(LoadedFile& file) const {
  file.result = layout::FileResult{};
  file.refusal.clear();
  file.refusal_line = 0;
  file.refusal_code.reset();
  file.unmatched.clear();
  if (file.refused_as_read) return Refuse(file, *file.refused_as_read);
  // A file named alone as adapted is taken from a wide screen only: from
  // 4:3 it would be adapted a second time.
  if (file.adapted_name && !layout::LoadsWideFiles(settings_.from))
    return Refuse(file, layout::Refused{layout::Refusal::AdaptedName});
  // The file is left with a blank result and no refusal, so it is not counted as an error;
  // StatusText gives the reason once for all files.
  if (!settings_problem_.empty()) return;
  // carry_ is tested first, so the disk is searched for a wide file only while carrying is on. The
  // flag also switches what Input() returns, and must be set before the adapter reads from it.
  file.carried = carry_ && ReadWide(file);
  layout::Settings settings = SettingsOf(file);
  settings.overrides = file.overrides;
  layout::Adapter adapter(std::move(settings));
  std::optional<layout::StockMatch> pair;
  if (file.carried) {
    // The makers' own carry where the stock folder has one, else the
    // anchors the mod's NAME_16.xml shows.
    if (stock_) pair = stock_->FindUltrawide(file.name);
    if (!pair) pair = layout::CarryPair(file.bytes, file.wide_bytes);
  } else if (stock_) {
    pair = stock_->Find(file.name);
  }
  const fs::path read = file.carried ? layout::SiblingOf(file.path, layout::ScreenFile::Wide) : file.path;
  // The path names the file whose bytes are really read, the wide one when carried. The result
  // views those bytes, which therefore must not change while the result is in use.
  file.result = adapter.Adapt(GenericTextOf(read), file.Input(), pair ? &*pair : nullptr);
  file.unmatched = adapter.Unapplied();
  // A failed adaptation is turned into a refusal with the engine's line and reason, so it is shown
  // like a file that could not be read.
  if (!file.result.Accepted()) {
    layout::Refused refused{layout::Refusal::NotALayout, file.result.error->line};
    refused.reason = file.result.error->reason;
    Refuse(file, refused);
  }
}

bool Preview::Shown(const layout::Value& value) {
  if (value.changed || value.note != layout::Note::None) return true;
  // A value under a role of the user's stays in view, so that the role can be
  // changed back even when it no longer changes anything.
  return value.rule == layout::Rule::Given;
}

// Rows are added in file order and then value order, which the binary search in VisibleRowOf
// relies on. The counts cover all values, shown or not, and ignore the filters: a changed value
// with a warning adds one change and one warning but only one row. A refused file adds one error.
void Preview::CollectRows() {
  rows_.clear();
  counts_ = Counts{};
  counts_.files = files_.size();
  for (std::uint32_t f = 0; f < files_.size(); ++f) {
    const LoadedFile& file = files_[f];
    if (!file.refusal.empty()) {
      rows_.push_back({f, RowRef::kWholeFile});
      ++counts_.errors;
      continue;
    }
    const auto values = file.result.Values();
    for (std::uint32_t v = 0; v < values.size(); ++v) {
      const layout::Value& value = values[v];
      if (value.changed) ++counts_.changes;
      const Severity severity = SeverityOf(value.note);
      if (severity == Severity::Warning) ++counts_.warnings;
      if (severity == Severity::Error) ++counts_.errors;
      if (Shown(value)) rows_.push_back({f, v});
    }
  }
  // visible_ still holds indices into the old rows_, so it has to be rebuilt before anyone reads a
  // row.
  Refilter();
}

void Preview::SetFilter(Filter filter) {
  filter_ = filter;
  Consistently([&] { Refilter(); });
}

// The text is lowered once here and the file names in Refilter, so "Main" finds "ui/MAIN.xml".
// Only ASCII letters are folded; the bytes of other UTF-8 letters must match exactly.
void Preview::SetNameFilter(std::string text) {
  for (char& c : text) c = AsciiLower(c);
  name_filter_ = std::move(text);
  Consistently([&] { Refilter(); });
}

// The folder is used only when its check finds no problem, and then as the check resolved it. The
// check is kept either way, so that Warnings can report the problem while files are adapted
// without a stock folder.
void Preview::SetStockFolder(std::optional<std::filesystem::path> folder) {
  Consistently([&] {
    stock_.reset();
    stock_check_.reset();
    if (folder) {
      stock_check_ = layout::CheckStockFolder(*folder);
      if (!stock_check_->problem) stock_.emplace(stock_check_->folder);
    }
    for (LoadedFile& file : files_) Adapt(file);
    CollectRows();
  });
}

// The roles kept with a file leave their own file field empty, so the file's name is filled in
// here.
std::string Preview::RolesText() const {
  std::vector<layout::Override> all;
  for (const LoadedFile& file : files_)
    for (const layout::Override& given : file.overrides) all.push_back({file.name, given.path, given.role});
  return layout::RolesText(all);
}

// The whole text is parsed before anything is touched, so a bad line leaves all roles as they
// were; a bad_line of 0 means the text was understood.
std::string Preview::TakeRoles(std::string_view text) {
  const layout::ReadRoles read = layout::RolesFromText(text);
  if (read.bad_line != 0)
    return "Строка " + std::to_string(read.bad_line) + " файла привязок не понята: " + read.bad_text;
  Consistently([&] {
    for (LoadedFile& file : files_) {
      std::vector<layout::Override> taken;
      for (const layout::Override& given : read.overrides)
        if (given.file.empty() || layout::NamesFile(given.file, file.name)) taken.push_back({{}, given.path, given.role});
      // Skips files that had no roles and get none. A file that had roles but is not named in the
      // text goes on with an empty list, and so loses them.
      if (taken.empty() && file.overrides.empty()) continue;
      file.overrides = std::move(taken);
      Adapt(file);
    }
    CollectRows();
  });
  return {};
}

// With a file set, whole-file rows are hidden, since they stand for no element, and an empty list
// of paths hides every row.
bool Preview::UnderElementFilter(RowRef ref) const {
  if (!element_file_) return true;
  if (ref.file != *element_file_ || ref.value == RowRef::kWholeFile) return false;
  const layout::FileResult& result = files_[ref.file].result;
  const std::string_view path = result.PathOf(result.values[ref.value]);
  return std::any_of(element_paths_.begin(), element_paths_.end(),
                     [&](const std::string& wanted) { return AtOrUnder(path, wanted); });
}

void Preview::SetElementFilter(std::optional<std::uint32_t> file, std::vector<std::string> paths) {
  // An index beyond the loaded files counts as no filter, so UnderElementFilter can rely on a file
  // that exists.
  element_file_ = file && *file < files_.size() ? file : std::nullopt;
  element_paths_ = std::move(paths);
  Consistently([&] { Refilter(); });
}

// A row must pass the element, name and severity tests together. Rows are visited in order, so
// visible_ stays ascending and keeps the order of rows_.
void Preview::Refilter() {
  visible_.clear();
  for (std::uint32_t r = 0; r < rows_.size(); ++r) {
    if (!UnderElementFilter(rows_[r])) continue;
    if (!name_filter_.empty()) {
      std::string name = files_[rows_[r].file].name;
      for (char& c : name) c = AsciiLower(c);
      if (name.find(name_filter_) == std::string::npos) continue;
    }
    if (filter_ != Filter::All) {
      // The match is exact: the warnings filter hides errors, and a plain change without a note is
      // seen only under All.
      const Severity wanted = filter_ == Filter::Warnings ? Severity::Warning : Severity::Error;
      if (ViewOf(r).severity != wanted) continue;
    }
    visible_.push_back(r);
  }
}

// `visible_row` must be below RowCount(); it is not checked. A whole-file row has no element and
// is ignored.
void Preview::SetRole(std::size_t visible_row, layout::Role role) {
  const RowRef ref = rows_[visible_[visible_row]];
  if (ref.value == RowRef::kWholeFile) return;
  const layout::FileResult& result = files_[ref.file].result;
  // The path is copied, because it views the result that the adaptation is about to replace.
  const Element element{ref.file, std::string(result.PathOf(result.values[ref.value]))};
  SetRole(std::span(&element, 1), role);
}

// Edits the role lists first and adapts afterwards, so several elements of one file cost one
// adaptation. Elements of files that do not exist are skipped.
void Preview::SetRole(std::span<const Element> elements, std::optional<layout::Role> role) {
  std::vector<std::uint32_t> touched;
  for (const Element& element : elements) {
    if (element.file >= files_.size()) continue;
    std::vector<layout::Override>& overrides = files_[element.file].overrides;
    if (!role) {
      // Clearing "w" removes the roles given to "w" and "w/main" but keeps that of "w2".
      std::erase_if(overrides, [&](const layout::Override& given) { return AtOrUnder(given.path, element.path); });
    } else if (const auto same = std::find_if(overrides.begin(), overrides.end(),
                                              [&](const layout::Override& given) { return given.path == element.path; });
               same != overrides.end()) {
      // Replaced in place, so a path set through here has one entry at most. Roles given earlier
      // to elements further down keep their own entries.
      same->role = *role;
    } else {
      overrides.push_back({{}, element.path, *role});
    }
    if (std::find(touched.begin(), touched.end(), element.file) == touched.end()) touched.push_back(element.file);
  }
  if (touched.empty()) return;
  Consistently([&] {
    for (std::uint32_t file : touched) Adapt(files_[file]);
    CollectRows();
  });
}

std::optional<std::size_t> Preview::VisibleRowOf(RowRef ref) const {
  // Rows stand in file order, then value order; a whole-file row is a file's only row.
  const auto before = [](const RowRef& a, const RowRef& b) {
    return a.file != b.file ? a.file < b.file : a.value < b.value;
  };
  // The search finds the first row not before the wanted one, so the equality test after it is
  // needed. With visible rows (0,2), (0,5) and (1,0), looking for (0,3) lands on (0,5) and gives
  // none.
  const auto at = std::lower_bound(visible_.begin(), visible_.end(), ref,
                                   [&](std::uint32_t row, const RowRef& wanted) { return before(rows_[row], wanted); });
  if (at == visible_.end() || rows_[*at].file != ref.file || rows_[*at].value != ref.value) return std::nullopt;
  return static_cast<std::size_t>(at - visible_.begin());
}

RowView Preview::Row(std::size_t visible_row) const { return ViewOf(visible_[visible_row]); }

// Takes an index into rows_, not into visible_, because Refilter calls it while visible_ is still
// being built.
RowView Preview::ViewOf(std::uint32_t row) const {
  const RowRef ref = rows_[row];
  const LoadedFile& file = files_[ref.file];
  RowView view{};
  view.file = file.carried ? file.wide_name : file.name;
  if (ref.value == RowRef::kWholeFile) {
    view.line = file.refusal_line;
    view.note = file.refusal;
    view.severity = Severity::Error;
    return view;
  }
  const layout::Value& value = file.result.values[ref.value];
  view.line = value.line;
  view.element = file.result.PathOf(value);
  view.attribute = value.attribute;
  view.role = value.role;
  view.rule = value.rule;
  view.role_given = value.rule == layout::Rule::Given;
  view.old_text = file.result.OldText(value);
  view.new_text = file.result.NewText(value);
  view.note = NoteText(value.note);
  // A carried file keeps the canvas it was made on.
  view.edge = file.result.EdgeOf(value, settings_.from);
  view.tear = file.result.TearOf(value);
  // Only a torn value has a window to name; for others the path stays empty.
  if (view.tear) view.window = file.result.PathOfElement(view.tear->other);
  view.severity = SeverityOf(value.note);
  return view;
}

// A whole-file row has no value, so the excerpt is centred on the line of the refusal instead.
std::vector<ExcerptLine> Preview::Excerpt(std::size_t visible_row, std::size_t radius) const {
  const RowRef ref = rows_[visible_[visible_row]];
  const LoadedFile& file = files_[ref.file];
  const layout::Value* value = ref.value == RowRef::kWholeFile ? nullptr : &file.result.values[ref.value];
  return ExcerptAround(file.Input(), file.result, value, value ? value->line : file.refusal_line, radius);
}

// Having no files is reported before a settings problem, and a settings problem replaces the
// counts, which would describe files that were not adapted.
std::string Preview::StatusText() const {
  const std::string warnings = WarningsAfter(Warnings(), settings_);
  if (files_.empty()) return "Нет файлов разметки" + warnings;
  if (!settings_problem_.empty()) return settings_problem_;
  return Counted(counts_.files, kFiles) + ", " + Counted(counts_.changes, kChanges) + ", " +
         Counted(counts_.warnings, kWarnings) + ", " + Counted(counts_.errors, kErrors) + warnings;
}

std::vector<layout::Warned> Preview::Warnings() const {
  std::vector<layout::Warned> warnings;
  // The conversion is worked out only from settings that passed their check; the warnings about
  // the stock folder and the files are gathered regardless.
  if (settings_problem_.empty()) {
    const core::Conversion conversion = core::ConversionBetween(
        settings_.from.width, settings_.from.height, settings_.to.width, settings_.to.height, settings_.exact_factors);
    // The window names its outputs for the screen itself: never a file the game ignores.
    warnings = layout::SettingsWarnings(settings_, conversion, layout::OutputRule{}, /*own_suffix=*/false);
  }
  if (stock_check_ && stock_check_->problem) warnings.push_back(*stock_check_->problem);
  for (const LoadedFile& file : files_)
    if (auto unquoted = layout::UnquotedWarning(settings_.engine, file.carried ? file.wide_name : file.name, file.result))
      warnings.push_back(std::move(*unquoted));
  for (const LoadedFile& file : files_)
    for (const layout::Override& unmatched : file.unmatched)
      warnings.push_back({layout::RunWarning::RoleUnmatched, layout::Override{file.name, unmatched.path, unmatched.role}, {}});
  return warnings;
}

}  // namespace presenter
