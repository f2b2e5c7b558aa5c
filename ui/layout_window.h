#pragma once

#include <QWidget>
#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <variant>
#include <vector>

#include "presenter/session.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QStandardItem;
class QStandardItemModel;
class QTableView;
class QTextEdit;
class QTreeView;

namespace ui {

class FunctionTableModel;
class ScenePane;

// The confirmation before a write (its text lists what will be created and
// replaced) and the file dialogs: by default a box and dialogs of the
// toolkit's, in tests answers of the test's own.
using WriteConfirmer = std::function<bool(QWidget* parent, const QString& text)>;
using PathAsker = std::function<std::optional<std::filesystem::path>(QWidget* parent, presenter::Question question,
                                                                     const std::filesystem::path& start)>;

// The window "Пересчёт файлов разметки": a native control for each entry of
// the window's description, in its band, every event handed to the session,
// which decides all the window shows.
class LayoutWindow : public QWidget, private presenter::WindowView {
  Q_OBJECT

 public:
  explicit LayoutWindow(QWidget* owner = nullptr, WriteConfirmer confirm = {}, PathAsker ask = {});
  ~LayoutWindow() override;

  presenter::Session& session() { return session_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  using Widget = std::variant<QLabel*, QLineEdit*, QPushButton*, QComboBox*, QCheckBox*, QTreeView*, QTableView*,
                              QTextEdit*, ScenePane*, QProgressBar*>;
  Widget Make(const presenter::Control& control);
  void PlaceControls();
  QWidget* WidgetOf(presenter::Id id) const;
  template <class T>
  T* As(presenter::Id id) const {
    return std::get<T*>(widgets_[static_cast<std::size_t>(id)]);
  }
  void SaveState();

  void SetText(presenter::Id id, std::string_view text) override;
  void SetEnabled(presenter::Id id, bool enabled) override;
  void SetChoice(presenter::Id id, int index) override;
  void RowsChanged() override;
  void TreeChanged() override;
  void ExcerptChanged() override;
  void SetProgress(std::size_t done, std::size_t total) override;
  bool Confirm(std::string_view details) override;
  std::optional<std::filesystem::path> Ask(presenter::Question question, const std::filesystem::path& start) override;
  void Wake() override;

  WriteConfirmer confirm_;
  PathAsker ask_;
  std::array<Widget, presenter::kIdCount> widgets_{};
  FunctionTableModel* rows_ = nullptr;
  QStandardItemModel* tree_ = nullptr;
  std::vector<QStandardItem*> items_;  // the tree's items by node
  bool showing_ = false;               // the window is showing the session's picks, not the user's
  presenter::Session session_;           // last: gone, its worker stopped, before the controls
};

}  // namespace ui
