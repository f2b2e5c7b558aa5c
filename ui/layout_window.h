#pragma once

#include <QWidget>
#include <functional>
#include <optional>

#include "presenter/preview.h"
#include "presenter/writing.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableView;
class QTextEdit;

namespace ui {

class LayoutRowsModel;
class ScenePane;

// Asks whether to write; the text lists what will be created and replaced.
// The window owns one; tests give it one that answers by itself.
using WriteConfirmer = std::function<bool(QWidget* parent, const QString& text)>;
bool AskToConfirmWrite(QWidget* parent, const QString& text);

// The window "Пересчёт файлов разметки": a source file or folder, the
// resolutions and kind, a preview of every change with editable roles, and
// writing with a confirmation and one step of undo. What it shows and does
// comes from the toolkit-free presenter; this class only lays it out.
class LayoutWindow : public QWidget {
  Q_OBJECT

 public:
  explicit LayoutWindow(QWidget* owner = nullptr, WriteConfirmer confirm = AskToConfirmWrite);
  ~LayoutWindow() override;

  // Four resolution texts, as if typed; the preview follows at once.
  void SetResolutions(const QString& from_width, const QString& from_height, const QString& to_width,
                      const QString& to_height);
  // As if the path were typed into the source field and Enter pressed.
  void LoadSource(const QString& path);
  // The user's anchors to and from a roles file (the buttons ask for its name).
  void SaveRoles(const QString& file);
  void LoadRoles(const QString& file);

  const filewin::Preview& preview() const { return preview_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void CreateControls();
  void WireEvents();
  void ApplySettings();
  void ApplyStockFolder();
  void ChangePreview(const std::function<void()>& change);
  void ShowStatus();
  void ShowExcerpt();
  std::optional<filewin::RowRef> CurrentValue() const;
  void SelectValue(std::optional<filewin::RowRef> value);
  void BrowseSource(bool folder);
  void BrowseTargetFolder();
  void WriteFiles();
  void UndoWrite();
  // Runs one handler to its end; an error that escapes it (out of memory, a
  // file system that fails in a way not foreseen) is shown in the status
  // line instead of passing through Qt's frames.
  template <class Handler>
  void Guarded(Handler&& handler) noexcept;
  void SaveState() const;
  void RestoreState();

  filewin::Preview preview_;
  WriteConfirmer confirm_;
  std::optional<filewin::WriteRecord> last_write_;
  QString load_error_;
  QString loaded_folder_;  // the last source loaded, kept for the next run
  std::optional<filewin::RowRef> selected_;

  QLineEdit* source_ = nullptr;
  QPushButton* browse_ = nullptr;
  QLineEdit* from_width_ = nullptr;
  QLineEdit* from_height_ = nullptr;
  QLineEdit* to_width_ = nullptr;
  QLineEdit* to_height_ = nullptr;
  QComboBox* kind_ = nullptr;
  QCheckBox* exact_ = nullptr;
  QComboBox* filter_ = nullptr;
  QLineEdit* name_filter_ = nullptr;
  QLineEdit* stock_ = nullptr;
  LayoutRowsModel* model_ = nullptr;
  QTableView* table_ = nullptr;
  QTextEdit* excerpt_ = nullptr;
  ScenePane* pictures_ = nullptr;
  QLabel* status_ = nullptr;
  QComboBox* target_ = nullptr;
  QLineEdit* target_folder_ = nullptr;
  QPushButton* target_browse_ = nullptr;
  QPushButton* write_ = nullptr;
  QProgressBar* progress_ = nullptr;
  QPushButton* undo_ = nullptr;
  QLabel* summary_ = nullptr;
};

}  // namespace ui
