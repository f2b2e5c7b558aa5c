/*
 * Keeps the window in step with the user's actions and with work done on another thread. The
 * public handlers store what was typed or chosen at once, then either act or queue the action
 * behind running work. Changes to the shown preview go through ChangePreview, which finds the
 * picks again, brings the tree up to date and tells the view what to read anew. A load fills a
 * separate Preview, which ShowRead puts in place of the shown one; a write is followed by such a
 * load. When work ends, RunInBackground's callback shows the result, then any error, then runs the
 * queue.
 */
#include "presenter/session.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <memory>
#include <system_error>
#include <utility>

#include "layout/file_io.h"
#include "layout/run.h"
#include "presenter/run_texts.h"
#include "presenter/texts.h"

namespace presenter {
namespace fs = std::filesystem;
namespace {

// Goes through u8string so that the bytes are taken as UTF-8 on every platform; a path made from a
// plain char string would be read in the system's narrow encoding on Windows.
fs::path PathOf(std::string_view utf8) { return fs::path(std::u8string(utf8.begin(), utf8.end())); }

// Strips spaces and tabs at both ends; text of nothing else becomes empty. For " 1920 " the first
// other character is at 1 and the last at 4, so 4 - 1 + 1 = 4 characters are kept.
std::string Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(" \t") - first + 1));
}

// A side as a screen has it: "1920", not "19x0", "abc", "1366.5" or "0".
bool IsPositiveWhole(std::string_view text) {
  // At most nine digits, so the largest value, 999999999, fits a 32-bit int. The last test turns
  // down "0" and "000" but lets "007" through.
  return !text.empty() && text.size() <= 9 && text.find_first_not_of("0123456789") == std::string_view::npos &&
         text.find_first_not_of('0') != std::string_view::npos;
}

// A folder as the window keeps it, and knows it again: absolute, without
// "." or ".." steps or a separator at its end.
std::string KeyOf(const fs::path& source) {
  // When absolute fails, the path is normalized as given, so a key comes out in either case.
  std::error_code error;
  fs::path path = fs::absolute(source, error).lexically_normal();
  if (error) path = source.lexically_normal();
  // Normalizing keeps a separator at the end: "/mods/ui/../" becomes "/mods/", which has no file
  // name, and its parent is "/mods". A bare root such as "/" has no relative part and stays as it
  // is.
  if (!path.has_filename() && path.has_relative_path()) path = path.parent_path();
  return TextOf(path);
}

// Work that ends sooner shows only its result: greying the controls and
// enabling them again within a moment would only flicker. Longer than a
// keystroke's echo, shorter than the wait after which a user looks for a sign
// that the program is busy.
constexpr std::chrono::milliseconds kGreyAfter{200};

// The kinds ShowEnabled greys and enables; it leaves controls of other kinds alone.
bool Accepts(ControlKind kind) {
  return kind == ControlKind::Field || kind == ControlKind::Button || kind == ControlKind::MenuButton ||
         kind == ControlKind::Choice || kind == ControlKind::Check;
}

}  // namespace

// The progress and lasting callbacks run session code that may throw, so both go through Guarded
// and an exception ends in the status line instead of reaching BackgroundWork.
Session::Session(WindowView& view)
    : view_(view),
      work_([this] { view_.Wake(); },
            [this](std::size_t done, std::size_t total) { Guarded([&] { ShowProgress(done, total); }); },
            kGreyAfter, [this] { Guarded([&] { ShowLasting(); }); }) {}

Session::~Session() = default;

// Everything a load needs, copied from the session beforehand, so that the call operator touches
// no Session member while it runs on the worker. The result is held through shared pointers
// because the work and its end callback each have their own copy of the Reading: what one copy
// writes to next and error, the other sees.
struct Session::Reading {
  fs::path source;
  layout::Settings settings;
  std::string typed_problem;
  std::string stock, name_filter, roles;
  Filter filter = Filter::All;
  bool carry = false;
  std::shared_ptr<Preview> next = std::make_shared<Preview>();
  std::shared_ptr<std::string> error = std::make_shared<std::string>();

  // Settings, stock folder and filters go into the new preview before the load. The hand anchors
  // come after it, and only if the load gave no error text.
  void operator()(std::stop_token stop, const Progress& progress) const {
    next->SetSettings(settings, typed_problem);
    next->SetCarry(carry);
    if (!stock.empty()) next->SetStockFolder(PathOf(stock));
    next->SetFilter(filter);
    next->SetNameFilter(name_filter);
    *error = next->Load(source, progress, stop);
    // The window's own text: it reads back as it was written.
    if (error->empty() && !roles.empty()) next->TakeRoles(roles);
  }
};

// Fills the session's own members as well as the view, so nothing depends on the view reporting a
// SetText back through Edited. The members are set before the load at the end, because ReadingOf
// takes the stock folder and the anchors from them.
void Session::Start(const KeptSettings& kept) noexcept {
  Guarded([&] {
    typed_ = kept;
    view_.SetText(Id::FromWidth, kept.from_width);
    view_.SetText(Id::FromHeight, kept.from_height);
    view_.SetText(Id::ToWidth, kept.to_width);
    view_.SetText(Id::ToHeight, kept.to_height);
    view_.SetChoice(Id::Kind, ChoiceIndex(Id::Kind, kept.kind));
    view_.SetChoice(Id::Engine, ChoiceIndex(Id::Engine, kept.engine));
    view_.SetChoice(Id::Exact, kept.exact_factors ? 1 : 0);
    view_.SetChoice(Id::Stretch, kept.stretch ? 1 : 0);
    view_.SetText(Id::Source, kept.folder);
    view_.SetText(Id::Stock, kept.stock);
    source_ = kept.folder;
    stock_ = kept.stock;
    anchors_ = kept.anchors;
    view_.SetProgress(0, 1);
    ShowEnabled();
    ApplySettings();
    ShowStock();
    // With an error code, exists returns false instead of throwing, so a kept folder that can't be
    // reached is simply not loaded.
    std::error_code error;
    if (!kept.folder.empty() && fs::exists(PathOf(kept.folder), error)) Load(PathOf(kept.folder));
  });
}

// The folder kept is the last one loaded without an error, not the text in the Source field: a
// path typed but never loaded is not remembered.
KeptSettings Session::Kept() const {
  KeptSettings kept = typed_;
  kept.folder = loaded_;
  kept.stock = Trimmed(stock_);
  kept.anchors = anchors_;
  return kept;
}

// The resolution fields take effect as they are typed. Source, Stock and TargetFolder are only
// stored here: the first two wait for Enter, and the last is read when a write is planned.
void Session::Edited(Id field, std::string_view text) {
  Guarded([&] {
    switch (field) {
      case Id::FromWidth: typed_.from_width = text; return ApplySettingsWhenIdle();
      case Id::FromHeight: typed_.from_height = text; return ApplySettingsWhenIdle();
      case Id::ToWidth: typed_.to_width = text; return ApplySettingsWhenIdle();
      case Id::ToHeight: typed_.to_height = text; return ApplySettingsWhenIdle();
      case Id::Source: source_ = text; return;
      case Id::Stock: stock_ = text; return;
      case Id::TargetFolder: target_folder_ = text; return;
      // The filter is copied into a string because the action may run later, when the characters
      // behind the view's text may be gone.
      case Id::NameFilter:
        return WhenIdle([this, filter = std::string(text)] {
          ChangePreview([&] { preview_.SetNameFilter(filter); });
        });
      default: return;
    }
  });
}

// A source loads at once, even while work runs, and takes the place of that work; a stock folder
// waits for its end.
void Session::Entered(Id field) {
  Guarded([&] {
    if (field == Id::Source) Load(PathOf(Trimmed(source_)));
    if (field == Id::Stock) WhenIdle([this] { ApplyStockFolder(); });
  });
}

void Session::Chosen(Id control, int index) {
  Guarded([&] {
    switch (control) {
      case Id::Kind:
        // An index that stands for no value of this type leaves the earlier choice, and the
        // settings are applied as they were.
        if (const auto kind = ChosenValue<layout::Kind>(control, index)) typed_.kind = *kind;
        return ApplySettingsWhenIdle();
      case Id::Exact:
        typed_.exact_factors = index != 0;
        return ApplySettingsWhenIdle();
      case Id::Stretch:
        typed_.stretch = index != 0;
        return ApplySettingsWhenIdle();
      case Id::Engine:
        if (const auto engine = ChosenValue<layout::Engine>(control, index)) typed_.engine = *engine;
        return ApplySettingsWhenIdle();
      case Id::ToScreens:
        if (const auto screen = ChosenValue<NamedScreen>(control, index)) {
          typed_.to_width = std::to_string(screen->width);
          typed_.to_height = std::to_string(screen->height);
          view_.SetText(Id::ToWidth, typed_.to_width);
          view_.SetText(Id::ToHeight, typed_.to_height);
        }
        return ApplySettingsWhenIdle();
      case Id::Filter:
        if (const auto filter = ChosenValue<Filter>(control, index))
          WhenIdle([this, filter = *filter] { ChangePreview([&] { preview_.SetFilter(filter); }); });
        return;
      case Id::Anchor: {
        // For the rows or nodes picked when it was chosen: gone once another folder is shown.
        std::optional<std::optional<layout::Role>> anchor;
        // The outer optional says whether the index meant an anchor at all, the inner one which: a
        // role sets it, an empty inner value gives the elements back to the inferred anchors, and
        // an empty outer value does nothing.
        if (const auto role = ChosenValue<layout::Role>(control, index)) anchor = role;
        if (ChosenValue<InferredAnchor>(control, index)) anchor = std::optional<layout::Role>();
        if (anchor) WhenIdle([this, role = *anchor, folder = loaded_] {
            if (loaded_ == folder) SetAnchor(role);
          });
        return;
      }
      case Id::Target:
        // The target is stored now but read by the waiting action when it runs, so after two quick
        // changes both actions use the later one. ShowEnabled follows at once because the target
        // folder's controls depend on target_.
        if (const auto target = ChosenValue<Target>(control, index)) target_ = *target;
        WhenIdle([this] { ChangePreview([&] { preview_.SetCarry(CarriesFromWide(preview_.settings(), target_)); }); });
        return ShowEnabled();
      case Id::Browse:
        if (const auto question = ChosenValue<Question>(control, index)) Browse(*question);
        return;
      default:
        return;
    }
  });
}

void Session::Clicked(Id button) {
  Guarded([&] {
    // A click during work queues the same call, so its question or confirmation appears only after
    // the work has ended. Cancel must pass, or it could not reach the work it is meant to stop.
    if (button != Id::Cancel && work_.Busy()) return WhenIdle([this, button] { Clicked(button); });
    switch (button) {
      case Id::StockBrowse:
        if (const auto folder = view_.Ask(Question::StockFolder, PathOf(stock_))) {
          stock_ = TextOf(*folder);
          view_.SetText(Id::Stock, stock_);
          ApplyStockFolder();
        }
        return;
      case Id::LoadRoles:
        if (const auto file = view_.Ask(Question::RolesToLoad, PathOf(loaded_))) LoadRoles(*file);
        return;
      case Id::SaveRoles:
        if (const auto file = view_.Ask(Question::RolesToSave, PathOf(loaded_))) SaveRoles(*file);
        return;
      case Id::TargetBrowse:
        if (const auto folder = view_.Ask(Question::TargetFolder, PathOf(target_folder_))) {
          target_folder_ = TextOf(*folder);
          view_.SetText(Id::TargetFolder, target_folder_);
        }
        return;
      case Id::Write: return WriteFiles();
      case Id::Undo: return UndoWrite();
      case Id::Cancel: work_.Stop(); return;
      default: return;
    }
  });
}

// Acts like a path entered in the Source field, and so does not wait for running work either.
void Session::Dropped(const fs::path& path) {
  Guarded([&] {
    source_ = TextOf(path);
    view_.SetText(Id::Source, source_);
    Load(path);
  });
}

// The question opens at the path typed so far; a cancelled one changes neither the field nor the
// preview.
void Session::Browse(Question question) {
  const std::optional<fs::path> chosen = view_.Ask(question, PathOf(Trimmed(source_)));
  if (!chosen) return;
  source_ = TextOf(*chosen);
  view_.SetText(Id::Source, source_);
  Load(*chosen);
}

void Session::Load(const fs::path& source) {
  Guarded([&] { LoadInBackground(source); });
}

// Has to be called on the window's thread, since it reads the session's state. The filters and the
// carry flag come from the shown preview, so a new folder opens under the same view of its rows.
Session::Reading Session::ReadingOf(const fs::path& source) const {
  Reading reading;
  reading.source = source;
  reading.settings = preview_.settings();
  reading.typed_problem = TypedProblem();
  reading.stock = Trimmed(stock_);
  reading.name_filter = preview_.NameFilter();
  reading.filter = preview_.filter();
  reading.carry = preview_.Carries();
  // The anchors are looked up by the same key KeepAnchors stores them under, so "/mods/ui/" finds
  // what was kept for "/mods/ui".
  const std::string key = KeyOf(source);
  for (const auto& [folder, roles] : anchors_)
    if (folder == key) reading.roles = roles;
  return reading;
}

void Session::LoadInBackground(const fs::path& source) {
  // The files load into a preview of their own, which replaces the shown
  // one when done; a stopped load leaves the old.
  const Reading reading = ReadingOf(source);
  view_.SetText(Id::Status, kLoading);
  // The callback holds a copy of the Reading, which keeps the new preview alive until it is shown
  // or dropped.
  RunInBackground(reading, [=, this](bool stopped) {
    if (stopped)
      view_.SetText(Id::Status, kLoadStopped);
    else
      ShowRead(reading);
  });
}

// Moves the preview out of the Reading, so each Reading can be shown only once.
void Session::ShowRead(const Reading& reading) {
  const std::string key = KeyOf(reading.source);
  // The same folder read again (after a write, an undo, or Enter) keeps
  // what was picked in it and the summary of what was done to it.
  const bool again = reading.error->empty() && key == loaded_;
  if (!again) {
    picked_.clear();
    current_.reset();
    view_.SetText(Id::Summary, {});
  }
  // Node numbers belong to the old tree, so they go even when the folder is the same. The tree is
  // cleared too: FollowCurrentFile compares only file indexes and would otherwise keep a tree
  // built from the replaced preview.
  picked_nodes_.clear();
  anchor_to_nodes_ = false;
  tree_.Clear();
  // Set before ChangePreview, whose last step, ShowStatus, reads it.
  load_error_ = *reading.error;
  bool first_picked = false;
  ChangePreview([&] {
    preview_ = std::move(*reading.next);
    // Without a current row, the first is current and picked, so that the
    // table marks the row whose lines the excerpt shows: in place before the
    // rows are shown, which they are once.
    if ((!current_ || !preview_.VisibleRowOf(*current_)) && preview_.RowCount() > 0) {
      current_ = preview_.RefAt(0);
      picked_ = {*current_};
      first_picked = true;
    }
  });
  if (load_error_.empty()) {
    // KeepAnchors files the anchors under loaded_, so the new key has to be in place first. After
    // a failed load loaded_ still names the last folder that could be read.
    loaded_ = key;
    KeepAnchors();
  }
  // A write of an earlier run can still be undone.
  last_write_ = LastWriteOf(preview_);
  if (!preview_.LeftByInterruptedWrite().empty())
    view_.SetText(Id::Summary, InterruptedWriteText(preview_.LeftByInterruptedWrite()));
  if (first_picked) ShowAnchorOfPicked();
  ShowStock();
  ShowEnabled();
}

// The original resolution is checked first, so when both are wrong only that one is reported.
// Empty when all four sides are whole and positive.
std::string_view Session::TypedProblem() const {
  if (!IsPositiveWhole(Trimmed(typed_.from_width)) || !IsPositiveWhole(Trimmed(typed_.from_height)))
    return kOriginalNotWhole;
  if (!IsPositiveWhole(Trimmed(typed_.to_width)) || !IsPositiveWhole(Trimmed(typed_.to_height))) return kNewNotWhole;
  return {};
}

// A side that can't be read becomes 0, and the preview gets the text of TypedProblem along with
// it. With "19x0" as the new width, that text is kNewNotWhole.
void Session::ApplySettings() {
  layout::Settings settings;
  settings.from = {ReadSize(Trimmed(typed_.from_width)).value_or(0), ReadSize(Trimmed(typed_.from_height)).value_or(0)};
  settings.to = {ReadSize(Trimmed(typed_.to_width)).value_or(0), ReadSize(Trimmed(typed_.to_height)).value_or(0)};
  settings.kind = typed_.kind;
  settings.exact_factors = typed_.exact_factors;
  settings.stretch = typed_.stretch;
  settings.engine = typed_.engine;
  ChangePreview([&] {
    preview_.SetSettings(settings, TypedProblem());
    // Whether values are carried depends on the settings and on the target, so it is worked out
    // again here as well as when the target changes.
    preview_.SetCarry(CarriesFromWide(settings, target_));
  });
}

// Typing the four digits of "1920" during a load queues one ApplySettings, not four, since it
// reads typed_ when it runs. Only the end of the queue counts: if another action was queued in
// between, a new entry is added, so that the settings typed after that action are also applied
// after it.
void Session::ApplySettingsWhenIdle() {
  // One application of the settings as typed by then does for a run of edits.
  if (!work_.Busy()) return ApplySettings();
  if (std::exchange(settings_wait_last_, true)) return;
  waiting_.push_back([this] { ApplySettings(); });
}

void Session::WhenIdle(std::function<void()> action) {
  if (!work_.Busy()) return action();
  waiting_.push_back(std::move(action));
  // The last entry is now a different action, so the next edit of the settings has to queue its
  // own.
  settings_wait_last_ = false;
}

void Session::RunWaiting() {
  // In order, each as if the user did it now; one that starts work leaves
  // the rest waiting for its end.
  while (!waiting_.empty() && !work_.Busy()) {
    // Taken off the queue before it runs, because the action may itself queue more or start work.
    const std::function<void()> action = std::move(waiting_.front());
    waiting_.pop_front();
    // Once the queue is empty no entry waits to apply settings. With the flag left at true, an
    // edit during the next work would return early and never be applied.
    if (waiting_.empty()) settings_wait_last_ = false;
    Guarded(action);
  }
}

// An empty field means no stock folder, which the preview is told as nullopt rather than as an
// empty path.
void Session::ApplyStockFolder() {
  const std::string folder = Trimmed(stock_);
  ChangePreview([&] { preview_.SetStockFolder(folder.empty() ? std::nullopt : std::optional(PathOf(folder))); });
  ShowStock();
}

void Session::SaveRoles(const fs::path& file) {
  Guarded([&] {
    layout::WriteAtomically(file, preview_.RolesText());
    view_.SetText(Id::Summary, std::string(kRolesSaved) + TextOf(file));
  });
}

// A problem found in the text is shown in the summary in place of the success message; a file that
// can't be read throws first and leaves the preview as it was.
void Session::LoadRoles(const fs::path& file) {
  Guarded([&] {
    const std::string text = layout::ReadWholeFile(file);
    std::string problem;
    ChangePreview([&] { problem = preview_.TakeRoles(text); });
    KeepAnchors();
    view_.SetText(Id::Summary, problem.empty() ? std::string(kRolesLoaded) + TextOf(file) : problem);
  });
}

// Rows past the end are dropped, since they can't be turned into a RowRef. A missing current row
// becomes RowCount(), which fails the range test below and so leaves none.
void Session::PickRows(std::vector<std::size_t> rows, std::optional<std::size_t> current) {
  Guarded([&] {
    std::erase_if(rows, [&](std::size_t row) { return row >= preview_.RowCount(); });
    picked_rows_ = std::move(rows);
    picked_.clear();
    for (std::size_t row : picked_rows_) picked_.push_back(preview_.RefAt(row));
    const std::size_t focus = current.value_or(preview_.RowCount());
    current_.reset();
    if (focus < preview_.RowCount()) current_ = preview_.RefAt(focus);
    // Cleared before FollowCurrentFile, which holds on to the tree while the last pick was in it;
    // the tree can then move to the current row's file.
    anchor_to_nodes_ = false;
    if (FollowCurrentFile()) view_.TreeChanged();
    ShowAnchorOfPicked();
    view_.ExcerptChanged();
  });
}

// PickRows doesn't tell the view to pick rows, since it normally reports what the table has
// already done. Here the pick comes from elsewhere, so the table has to be told.
void Session::PickedInPicture(std::size_t row) {
  PickRows({row}, row);
  view_.RowsChanged();
}

void Session::PickNodes(std::vector<std::uint32_t> nodes) {
  Guarded([&] {
    std::erase_if(nodes, [&](std::uint32_t node) { return node >= tree_.Nodes().size(); });
    picked_nodes_ = std::move(nodes);
    // Node 0 is the root: picking it, alone or with others, means the whole file, just like
    // picking nothing.
    const bool whole = picked_nodes_.empty() ||
                       std::find(picked_nodes_.begin(), picked_nodes_.end(), 0u) != picked_nodes_.end();
    // Set before ChangePreview, so that FollowCurrentFile keeps this tree, and the picked nodes
    // with it, even if the filter takes away the current row.
    anchor_to_nodes_ = !whole;
    std::vector<std::string> paths;
    for (std::uint32_t node : picked_nodes_) paths.push_back(tree_.Nodes()[node].path);
    ChangePreview([&] {
      preview_.SetElementFilter(whole ? std::nullopt : std::optional(tree_.File()), std::move(paths));
    });
    ShowAnchorOfPicked();
    // Repick drops a current row that the new filter hides, which is how there can be none here
    // although rows are shown.
    if (!current_ && preview_.RowCount() > 0) {
      // The first row shown is current, and picked, so that the table marks
      // the row whose lines the excerpt shows.
      current_ = preview_.RefAt(0);
      picked_ = {*current_};
      Repick();
      view_.RowsChanged();
      view_.ExcerptChanged();
    }
  });
}

// The elements are collected by file and path before the preview changes. A whole-file row is
// skipped because it stands for no single value, so there is no element to look up.
void Session::SetAnchor(std::optional<layout::Role> role) {
  Guarded([&] {
    std::vector<Preview::Element> elements;
    if (anchor_to_nodes_) {
      for (std::uint32_t node : picked_nodes_) elements.push_back({tree_.File(), tree_.Nodes()[node].path});
    } else {
      for (const RowRef& ref : picked_) {
        if (ref.value == RowRef::kWholeFile) continue;
        const layout::FileResult& result = preview_.files()[ref.file].result;
        elements.push_back({ref.file, std::string(result.PathOf(result.values[ref.value]))});
      }
    }
    ChangePreview([&] { preview_.SetRole(elements, role); });
    KeepAnchors();
    ShowAnchorOfPicked();
  });
}

// The order matters: the picks are found again first, as the tree follows the current row, and the
// view is told last, when rows, picks and tree agree.
void Session::ChangePreview(const std::function<void()>& change) {
  change();
  Repick();
  // A tree built anew has its labels; one kept takes the new anchors.
  if (!FollowCurrentFile()) tree_.Relabel(preview_);
  view_.RowsChanged();
  view_.TreeChanged();
  view_.ExcerptChanged();
  ShowStatus();
}

// Turns the kept references into row numbers again. If rows 2, 5 and 7 are picked and a filter
// hides only row 5, the picked rows become 2 and 6. The hidden pick is forgotten, so it does not
// come back when the filter is lifted.
void Session::Repick() {
  picked_rows_.clear();
  std::vector<RowRef> still;
  for (const RowRef& ref : picked_)
    if (const std::optional<std::size_t> row = preview_.VisibleRowOf(ref)) {
      picked_rows_.push_back(*row);
      still.push_back(ref);
    }
  picked_ = std::move(still);
  if (current_ && !preview_.VisibleRowOf(*current_)) current_.reset();
}

// Returns true when the tree was built or cleared; the picked nodes are then void or, with no
// files, there is nothing left to pick from.
bool Session::FollowCurrentFile() {
  // The tree shows the file of the current row, or the first file; it stays
  // while its nodes are picked.
  if (preview_.files().empty()) {
    if (tree_.Empty()) return false;
    tree_.Clear();
    return true;
  }
  const std::uint32_t file = current_ ? current_->file : 0;
  if (!tree_.Empty() && (tree_.File() == file || anchor_to_nodes_)) return false;
  tree_.Build(preview_, file);
  picked_nodes_.clear();
  return true;
}

std::optional<std::size_t> Session::CurrentRow() const {
  return current_ ? preview_.VisibleRowOf(*current_) : std::nullopt;
}

std::vector<ExcerptLine> Session::Excerpt() const {
  const std::optional<std::size_t> row = CurrentRow();
  return row ? preview_.Excerpt(*row, kExcerptRadius) : std::vector<ExcerptLine>{};
}

// A load error stays in the status line through later changes, until another load replaces
// load_error_.
void Session::ShowStatus() { view_.SetText(Id::Status, load_error_.empty() ? preview_.StatusText() : load_error_); }

void Session::ShowStock() {
  const std::string folder = Trimmed(stock_);
  if (folder.empty()) return view_.SetText(Id::StockFound, {});
  // The same path is given to the check and to the text, so that the text can tell whether the
  // pairs were found in that folder or below it.
  view_.SetText(Id::StockFound, StockFoundText(layout::CheckStockFolder(PathOf(folder)), PathOf(folder)));
}

// Shows an anchor only when all the roles collected are equal: two picks with the same role show
// it, two different ones show -1. Whole-file rows and nodes without a role are passed over and
// don't make the choice empty.
void Session::ShowAnchorOfPicked() {
  std::vector<layout::Role> roles;
  if (anchor_to_nodes_) {
    for (std::uint32_t node : picked_nodes_)
      if (const std::optional<layout::Role> role = tree_.Nodes()[node].role) roles.push_back(*role);
  } else {
    for (const RowRef& ref : picked_)
      if (ref.value != RowRef::kWholeFile) roles.push_back(preview_.files()[ref.file].result.values[ref.value].role);
  }
  const bool one = !roles.empty() && std::all_of(roles.begin(), roles.end(),
                                                 [&](layout::Role role) { return role == roles.front(); });
  view_.SetChoice(Id::Anchor, one ? ChoiceIndex(Id::Anchor, roles.front()) : -1);
}

// The loaded folder's entry is removed and, if any file has overrides, put back at the front, so
// the list runs from the latest to the oldest: keeping B in A, B, C gives B, A, C. Without
// overrides the folder has no entry, and the resize drops the oldest ones.
void Session::KeepAnchors() {
  if (loaded_.empty()) return;
  std::erase_if(anchors_, [this](const auto& kept) { return kept.first == loaded_; });
  const LoadedFiles& files = preview_.files();
  if (std::any_of(files.begin(), files.end(), [](const LoadedFile& file) { return !file.overrides.empty(); }))
    anchors_.insert(anchors_.begin(), {loaded_, preview_.RolesText()});
  if (anchors_.size() > kKeptAnchorFolders) anchors_.resize(kKeptAnchorFolders);
}

// Works every state out anew from Lasting, target_ and last_write_, so call it after any of them
// changes. Cancel is the reverse of the others: enabled only while they are greyed.
void Session::ShowEnabled() {
  // Work that has not lasted greys nothing; what the user does meanwhile waits
  // for its end (WhenIdle).
  const bool greyed = work_.Lasting();
  for (const Control& control : Controls()) {
    if (!Accepts(control.kind)) continue;
    bool enabled = !greyed;
    if (control.id == Id::Cancel) enabled = greyed;
    if (control.id == Id::TargetFolder || control.id == Id::TargetBrowse) enabled &= target_ == Target::Folder;
    if (control.id == Id::Undo) enabled &= last_write_.has_value();
    view_.SetEnabled(control.id, enabled);
  }
}

void Session::WriteFiles() {
  const WritePlan plan = PlanWrite(preview_, target_, PathOf(Trimmed(target_folder_)));
  const std::string confirmation = ConfirmationText(preview_, plan);
  // With nothing to write, the text goes to the summary and the user is not asked to confirm.
  if (plan.files.empty()) {
    view_.SetText(Id::Summary, Trimmed(confirmation));
    return;
  }
  if (!view_.Confirm(confirmation)) return;
  auto record = std::make_shared<WriteRecord>();
  // Taken here, on the window's thread, because the worker uses it to read the folder again after
  // the write.
  const Reading reading = ReadingOf(PathOf(loaded_));
  view_.SetText(Id::Summary, kWriting);
  RunInBackground(
      [this, plan, record, reading](std::stop_token stop, const Progress& progress) {
        // An exception is held back until the folder has been read again, so that the window shows
        // the files as they now are. That reading gets an empty stop token, so stopping the write
        // does not cut it short.
        std::exception_ptr failure;
        try {
          *record = Write(preview_, plan, progress, stop);
        } catch (...) {
          failure = std::current_exception();
        }
        // The folder as the write left it, however far it came.
        reading({}, progress);
        if (failure) std::rethrow_exception(failure);
      },
      [this, record, reading](bool) {
        ShowRead(reading);
        // Comes after ShowRead, which may clear the summary or put its own text there.
        view_.SetText(Id::Summary, SummaryText(*record));
        // If the write threw, the record is still empty and last_write_ keeps what ShowRead found.
        // The record is moved from here, so its summary has to be made before.
        if (!record->run.id.empty()) last_write_ = std::move(*record);
        ShowEnabled();
      });
}

void Session::UndoWrite() {
  if (!last_write_) return;
  view_.SetText(Id::Summary, SummaryText(presenter::Undo(*last_write_)));
  // Cleared at once, so that Undo is greyed until ShowRead finds whether an earlier write is left.
  // The summary survives that load because the folder is the same.
  last_write_.reset();
  ShowEnabled();
  // The folder as the undo left it; an earlier write is undone next, one at a time.
  LoadInBackground(PathOf(loaded_));
}

void Session::ShowLasting() {
  ShowEnabled();
  view_.SetProgress(progress_.first, progress_.second);
}

// The progress is remembered even while the bar is not shown, so that ShowLasting can start it at
// the right place.
void Session::ShowProgress(std::size_t done, std::size_t total) {
  progress_ = {done, total};
  if (work_.Lasting()) view_.SetProgress(done, total);
}

// The progress starts at 0 of 1 rather than 0 of 0, which gives the bar a total to measure
// against.
void Session::RunInBackground(BackgroundWork::Work work, std::function<void(bool stopped)> done) {
  progress_ = {0, 1};
  work_.Start(std::move(work), [this, done = std::move(done)](bool stopped, std::exception_ptr failure) {
    // How far the work came, also when it ended within a moment.
    view_.SetProgress(progress_.first, progress_.second);
    ShowEnabled();
    // What the work got done is shown; then what stopped it, if anything did.
    Guarded([&] { done(stopped); });
    // Rethrown only so that Guarded turns it into the status line. Kept apart from the call above,
    // it is reported even if done throws, and it comes after any status text done has set.
    Guarded([&] {
      if (failure) std::rethrow_exception(failure);
    });
    // Last, so that the waiting actions work on the preview just shown.
    RunWaiting();
  });
}

void Session::RunPosted() { work_.RunPosted(); }

void Session::Finish() { work_.Finish(); }

// Guards may be nested: the inner one reports the error and the outer handler goes on after it.
// Only std::exception and its descendants are caught; since the function is noexcept, anything
// else thrown by a handler ends the program.
template <class Handler>
void Session::Guarded(Handler&& handler) noexcept {
  try {
    handler();
  } catch (const std::exception& error) {
    view_.SetText(Id::Status, std::string(kErrorPrefix) + ErrorText(error));
  }
}

}  // namespace presenter
