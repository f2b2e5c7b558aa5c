#pragma once

#include <windows.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "presenter/preview.h"
#include "presenter/writing.h"
#include "shell/geometry.h"
#include "win/handles.h"
#include "win/interrupted_write.h"
#include "win/scene_view.h"
#include "win/window_font.h"
#include "win/window_class.h"

namespace win {

// Asks whether to write; the text lists what will be created and replaced.
// The window owns one; tests give one that answers by itself.
using WriteConfirmer = std::function<bool(HWND owner, std::u16string_view text)>;
bool AskToConfirmWrite(HWND owner, std::u16string_view text);

// The controls of the layout-file window, by their ids.
enum LayoutControl : int {
  kSourceLabel = 200,
  kSourcePath,
  kBrowseSource,
  kFromLabel,
  kFromWidth,
  kTimes1,
  kFromHeight,
  kToLabel,
  kToWidth,
  kTimes2,
  kToHeight,
  kKindLabel,
  kKind,
  kExactFactors,
  kFilterLabel,
  kFilter,
  kRowsLabel,
  kRows,
  kRoleLabel,
  kRole,
  kExcerpt,
  kStatus,
  kTargetLabel,
  kTarget,
  kTargetFolderLabel,
  kTargetFolder,
  kBrowseTarget,
  kWrite,
  kWriteProgress,
  kUndoWrite,
  kSummary,
  kLastLayoutControl = kSummary,
};

// One control of a row of the layout-file window, beside the others.
struct RowControl {
  LayoutControl id;
  int width;  // 0: takes what the others leave
  bool label = false;  // sits on the row's text line
};

// Where the layout-file window keeps its size and columns, under HKEY_CURRENT_USER.
inline constexpr wchar_t kLayoutWindowStateKey[] = L"Software\\coordcalc\\layout-window";

// The window "Пересчёт файлов разметки" on native controls: a source file or
// folder, the resolutions and kind, a virtual list of every change with the
// role of the selected row editable, and writing with a confirmation and one
// step of undo. What it shows and does comes from the toolkit-free presenter;
// this class only lays it out. Closing hides it and then calls `closed`: its
// program ends there.
class LayoutWindow final {
 public:
  explicit LayoutWindow(HINSTANCE instance, WriteConfirmer confirm = AskToConfirmWrite,
                        std::function<void()> closed = {});
  ~LayoutWindow();
  LayoutWindow(const LayoutWindow&) = delete;
  LayoutWindow& operator=(const LayoutWindow&) = delete;

  HWND Handle() const { return window_; }
  HWND Control(LayoutControl id) const { return GetDlgItem(window_, id); }

  // The main window's four resolution texts; the preview follows at once.
  void SetResolutions(std::u16string_view from_width, std::u16string_view from_height, std::u16string_view to_width,
                      std::u16string_view to_height);
  // As if the path were typed into the source field and Enter pressed.
  void LoadSource(std::u16string_view path);
  // Visible, in front and active; centred on the work area the first time.
  void Show();

  const filewin::Preview& preview() const { return preview_; }
  const ScenePane& pictures() const { return *pictures_; }

 private:
  friend LRESULT CALLBACK win::FormWindowProc<LayoutWindow>(HWND, UINT, WPARAM, LPARAM);
  static LRESULT CALLBACK SourceProc(HWND edit, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR, DWORD_PTR data);
  LRESULT HandleMessage(UINT message, WPARAM wparam, LPARAM lparam);
  LRESULT OnNotify(const NMHDR& header, LPARAM lparam);
  void OnCommand(WORD id, WORD code);

  using Row = std::vector<RowControl>;
  struct Metrics {
    int text_height, margin, gap, row, narrowest;
    std::vector<Row> rows;
  };

  void TellWhatWasLeft(const std::vector<std::filesystem::path>& removed);
  void MakeFonts(UINT dots_per_inch);
  void GiveFonts();
  void OnDpiChanged(UINT dots_per_inch, const RECT& suggested);
  void CreateControls();
  Metrics Measure() const;
  // The smallest client area that shows every row's controls whole.
  shell::Size MinimumClientSize() const;
  void LayOut();
  void ApplySettings();
  void ChangePreview(const std::function<void()>& change);
  void ShowRows();
  void ShowStatus();
  void ShowSelection();
  std::optional<std::size_t> SelectedRow() const;
  void SelectRow(std::optional<std::size_t> row);
  void ChangeRole();
  void BrowseSource();
  void BrowseTargetFolder();
  void WriteFiles();
  void UndoWrite();
  void ShowTargetFolder();
  // The window's size and place and the list's column widths, kept for the
  // next run under the user's key (this window only).
  void SaveState() const;
  void RestoreState();
  // Runs one handler to its end; an error that escapes it (out of memory, a
  // file system that fails in a way not foreseen) is shown in the status
  // line instead of passing through the window procedure.
  template <class Handler>
  void Guarded(Handler&& handler) noexcept;

  HWND window_ = nullptr;
  WriteConfirmer confirm_;
  std::function<void()> closed_;
  std::unique_ptr<WindowFont> font_;
  OwnedFont fixed_font_;  // the excerpt's
  filewin::Preview preview_;
  std::unique_ptr<ScenePane> pictures_;  // «Было» and «Станет» beside the table
  std::optional<filewin::WriteRecord> last_write_;
  std::u16string load_error_;
  WriteNote write_note_{kLayoutWindowStateKey};
  // What an earlier run's interrupted write left and this start removed,
  // said in the status line until a source is loaded.
  std::u16string start_note_;
  bool placed_ = false;
  bool filling_ = false;  // the program is setting the resolution texts
  std::u16string cell_;  // the text the list asked for last, kept while it draws
};

}  // namespace win
