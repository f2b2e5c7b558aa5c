#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <stop_token>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "presenter/background_work.h"
#include "presenter/element_nodes.h"
#include "presenter/kept_settings.h"
#include "presenter/preview.h"
#include "presenter/window_description.h"
#include "presenter/writing.h"

// The layout-file window's session without its toolkit: the folder, the
// settings, the files and their rows, the tree of the chosen file, the
// picked rows and nodes, the user's anchors, writing and undo. A front end
// implements WindowView and forwards the user's actions by control id.
namespace presenter {

// What the session asks of a front end. Called on the window's thread,
// except Wake.
class WindowView {
 public:
  virtual ~WindowView() = default;
  // A field's or a text's content, set by the session (kept settings, status, summary).
  virtual void SetText(Id id, std::string_view text) = 0;
  virtual void SetEnabled(Id id, bool enabled) = 0;
  // A choice's or check box's state (Kind, Filter, Anchor, Target, Exact,
  // Stretch); -1 shows a choice empty, as for picked elements whose anchors differ.
  virtual void SetChoice(Id id, int index) = 0;
  // The rows are new: read their count and cells again, then pick the
  // session's picked rows (PickedRows) and show the current one (CurrentRow).
  virtual void RowsChanged() = 0;
  // The tree is new, or its labels: read the nodes again and pick PickedNodes.
  virtual void TreeChanged() = 0;
  // The excerpt (Excerpt) and the pictures follow the current row.
  virtual void ExcerptChanged() = 0;
  virtual void SetProgress(std::size_t done, std::size_t total) = 0;
  // Yes to go on; the text is the plan of the write.
  virtual bool Confirm(std::string_view details) = 0;
  // A path from the user, none when cancelled.
  virtual std::optional<std::filesystem::path> Ask(Question question, const std::filesystem::path& start) = 0;
  // From the session's worker thread: call Session::RunPosted on the window's
  // thread soon. Must be safe to call from any thread.
  virtual void Wake() = 0;
};

class Session {
 public:
  explicit Session(WindowView& view);
  ~Session();  // stops and waits for any work under way
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // Shows the kept settings and loads the kept folder when it is still there.
  // While work runs (Busy), what the user does to the settings, the roles or
  // the files waits for its end and is then done in order, as if done then;
  // the fields' texts and the choices are taken at once. A folder chosen and
  // Cancel act at once. The controls that take input are greyed only once the
  // work has lasted (BackgroundWork::Lasting).
  void Start(const KeptSettings& kept) noexcept;
  // What to keep for the next run.
  KeptSettings Kept() const;

  // What the user did. Every call here is complete in itself: what goes
  // wrong (a file system failing, memory running out) is said in the status
  // line, never thrown at the front end.
  void Edited(Id field, std::string_view text);  // a field's new text (UTF-8)
  void Entered(Id field);                         // Enter in a field (Source, Stock)
  void Chosen(Id control, int index);             // a choice, check box or menu button's item
  void Clicked(Id button);
  void Dropped(const std::filesystem::path& path);  // a file or folder dropped on the window
  // The picked rows of the table (visible rows) and the one with the focus.
  void PickRows(std::vector<std::size_t> rows, std::optional<std::size_t> current);
  // The picked nodes of the tree; the table then shows the rows of their
  // subtrees, or every row when the root or nothing is picked.
  void PickNodes(std::vector<std::uint32_t> nodes);
  // A click on a picture picked a row: it becomes the only picked row.
  void PickedInPicture(std::size_t row);

  // Loading a folder or file, off the window's thread when a view wakes the
  // session; the preview changes when it is done.
  void Load(const std::filesystem::path& source);
  // Roles to and from a roles file, as the buttons do after asking for it.
  void SaveRoles(const std::filesystem::path& file);
  void LoadRoles(const std::filesystem::path& file);
  // Sets an anchor for every picked node's subtree, or every picked row's
  // element, as the Anchor choice does; none gives them back to the anchors
  // the rules infer.
  void SetAnchor(std::optional<layout::Role> role);
  // Waits until work under way is done and its result shown (tests, benchmarks).
  void Finish();

  // Work posted by the worker, run on the window's thread.
  void RunPosted();

  bool Busy() const { return work_.Busy(); }
  const Preview& preview() const { return preview_; }
  const ElementNodes& Tree() const { return tree_; }
  const std::vector<std::size_t>& PickedRows() const { return picked_rows_; }
  std::optional<std::size_t> CurrentRow() const;
  const std::vector<std::uint32_t>& PickedNodes() const { return picked_nodes_; }
  std::vector<ExcerptLine> Excerpt() const;

 private:
  // Runs `work` off the window's thread, then `done` on it with whether it
  // was stopped. Work under way before is stopped and its result dropped.
  // Reading a folder or file into a preview of its own, off the window's
  // thread, under the window's settings and the folder's hand anchors.
  struct Reading;
  Reading ReadingOf(const std::filesystem::path& source) const;
  // Puts what was read in place of the shown preview.
  void ShowRead(const Reading& reading);
  void RunInBackground(BackgroundWork::Work work, std::function<void(bool stopped)> done);
  void LoadInBackground(const std::filesystem::path& source);
  std::string_view TypedProblem() const;
  void ShowEnabled();
  // The bar follows work that lasts; work that ends within a moment shows only where it ended.
  void ShowProgress(std::size_t done, std::size_t total);
  void ShowLasting();  // the controls greyed and the bar shown, once work has lasted
  // What the user did while work ran: done now, or once no work runs.
  void WhenIdle(std::function<void()> action);
  void ApplySettingsWhenIdle();
  void RunWaiting();
  void ApplySettings();
  void ApplyStockFolder();
  void ChangePreview(const std::function<void()>& change);
  void Repick();
  // Builds the tree again when the current row moved to another file; says whether it did.
  bool FollowCurrentFile();
  void ShowStatus();
  void ShowStock();
  // The Anchor choice shows the picked nodes' or rows' anchor, empty when they differ.
  void ShowAnchorOfPicked();
  // The hand anchors of the loaded folder, kept for it.
  void KeepAnchors();
  void Browse(Question question);
  void WriteFiles();
  void UndoWrite();
  template <class Handler>
  void Guarded(Handler&& handler) noexcept;

  WindowView& view_;
  Preview preview_;
  ElementNodes tree_;
  // The picks by value, so that they outlive a change of the rows.
  std::vector<RowRef> picked_;
  std::optional<RowRef> current_;
  std::vector<std::size_t> picked_rows_;  // the same as visible rows
  std::vector<std::uint32_t> picked_nodes_;
  bool anchor_to_nodes_ = false;  // the last pick was in the tree
  KeptSettings typed_;            // the resolutions and kind as typed
  std::string source_, loaded_, stock_, target_folder_;  // UTF-8
  // The anchors set by hand, by folder, as KeptSettings has them.
  std::vector<std::pair<std::string, std::string>> anchors_;
  Target target_ = Target::Beside;
  std::string load_error_;
  std::optional<WriteRecord> last_write_;
  std::pair<std::size_t, std::size_t> progress_{0, 1};  // done and total, the last reported
  std::deque<std::function<void()>> waiting_;
  bool settings_wait_last_ = false;  // the last of waiting_ applies the settings
  BackgroundWork work_;  // last: stopped and joined before the rest goes
};

}  // namespace presenter
