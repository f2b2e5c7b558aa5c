#pragma once

#include <windows.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "presenter/session.h"
#include "win/handles.h"
#include "win/layout_window_questions.h"
#include "win/row_layout.h"
#include "win/scene_view.h"
#include "win/tree_items.h"
#include "win/virtual_list.h"
#include "win/window_class.h"
#include "win/window_font.h"

namespace win {

// What the window asks the user through the system's boxes and tells its
// program; tests answer in the user's place.
struct LayoutWindowHooks {
  WriteConfirmer confirm = AskToConfirmWrite;
  PathAsker ask = AskWithDialog;
  std::function<void()> closed;  // closing hid the window: its program ends there
};

// Where the window keeps its place, its columns and its settings, under HKEY_CURRENT_USER.
inline constexpr wchar_t kLayoutWindowStateKey[] = L"Software\\coordcalc\\layout-window";

// The window "Пересчёт файлов разметки": a native control for each control
// of the window's description, placed band under band, every action
// forwarded to the session, which decides what the window shows. The
// session's settings come from the registry at open and go back at close.
class LayoutWindow final : public presenter::WindowView {
 public:
  static constexpr int kFirstControl = 200;
  static int ControlId(presenter::Id id) { return kFirstControl + static_cast<int>(id); }

  explicit LayoutWindow(HINSTANCE instance, LayoutWindowHooks hooks = {});
  ~LayoutWindow() override;
  LayoutWindow(const LayoutWindow&) = delete;
  LayoutWindow& operator=(const LayoutWindow&) = delete;

  HWND Handle() const { return window_; }
  HWND Control(presenter::Id id) const { return GetDlgItem(window_, ControlId(id)); }
  // Visible, in front and active; centred on its monitor's work area the first time.
  void Show();
  presenter::Session& session() { return *session_; }
  const ScenePane& pictures() const { return *pictures_; }

  void SetText(presenter::Id id, std::string_view text) override;
  void SetEnabled(presenter::Id id, bool enabled) override;
  void SetChoice(presenter::Id id, int index) override;
  void RowsChanged() override;
  void TreeChanged() override;
  void ExcerptChanged() override;
  void SetProgress(std::size_t done, std::size_t total) override;
  bool Confirm(std::string_view details) override;
  std::optional<std::filesystem::path> Ask(presenter::Question question, const std::filesystem::path& start) override;
  void Wake() override;  // posts a message that runs the session's posted work

 private:
  friend LRESULT CALLBACK win::FormWindowProc<LayoutWindow>(HWND, UINT, WPARAM, LPARAM);
  LRESULT HandleMessage(UINT message, WPARAM wparam, LPARAM lparam);
  void OnCommand(const presenter::Control& control, WORD code);
  LRESULT OnNotify(const presenter::Control& control, NMHDR& header);
  // Runs one forwarded action; an error that escapes it is shown in the
  // status line instead of passing through the window procedure.
  template <class Action>
  void Forward(Action&& action) noexcept;

  void CreateControls();
  void MakeFonts();
  void OnDpiChanged(UINT dots_per_inch, const RECT& suggested);
  int Scaled(int at96) const { return win::Scaled(at96, dots_per_inch_); }
  ControlRow BandOf(presenter::Band band) const;
  int ExcerptHeight() const;
  std::vector<AreaColumn> AreaColumns(const RECT& area) const;
  shell::Size MinimumClientSize() const;
  void LayOut();
  void PostShow();  // the excerpt and the progress reported, once what changed them is done
  void ShowProgress();
  void ShowExcerpt();
  void PickMenuItem(const presenter::Control& control);
  void KeepState();  // the place, the columns and the session's settings, for the next run

  HWND window_ = nullptr;
  LayoutWindowHooks hooks_;
  UINT dots_per_inch_ = 96;
  std::unique_ptr<WindowFont> font_;
  OwnedFont fixed_font_;  // the excerpt's
  int fixed_line_ = 0;    // the height of its lines
  std::unique_ptr<presenter::Session> session_;
  std::unique_ptr<ScenePane> pictures_;
  TreeItems tree_;
  bool placed_ = false;
  bool picks_posted_ = false, show_posted_ = false, excerpt_changed_ = false;
  // The session's worker wakes the window for every file it reads; while one
  // wake waits in the queue, the work posted after it runs with it.
  std::atomic<bool> wake_posted_ = false;
  std::optional<std::pair<std::size_t, std::size_t>> progress_;  // done and total, reported, not shown yet
  bool progress_timed_ = false;  // the bar's frame timer runs
  bool echoing_ = false;  // the window is showing what the session set, not what the user did
  std::u16string cell_;   // the text the list asked for last, kept while it draws
  ListLook rows_look_;    // the table's, for the paint under way
};

}  // namespace win
