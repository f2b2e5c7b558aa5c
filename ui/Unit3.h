#pragma once

#include <QMainWindow>
#include <array>

#include "core/window_model.h"
#include "ui/error_box.h"
#include "ui/platform.h"

class QAction;
class QFontMetrics;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;

namespace shell {
struct ControlDef;
struct MenuEntryDef;
}

namespace ui {
class LayoutWindow;
class ListField;
}

// The main window: the calculator's seventeen fields and the controls that name
// and explain them, the menu bar and the Remember button. It is also the window
// model the calculation reads and writes through.
class TForm3 : public QMainWindow, public core::WindowFields {
  Q_OBJECT

 public:
  // Builds every control, wires the events and runs FormCreate; the window stays
  // hidden until shown. Errors that end a handler go to the presenter; the
  // support page goes to the opener.
  explicit TForm3(ui::ErrorPresenter present_error = ui::ShowErrorBox,
                  ui::WebAddressOpener open_web_address = ui::platform::OpenWebAddress);
  ~TForm3() override;

  // The window model's operations over the widgets.
  std::u16string ReadText(core::Field field) const override;
  void WriteText(core::Field field, std::u16string_view text) override;
  void AppendChoice(core::Field field, std::u16string_view text) override;
  std::optional<std::size_t> FindChoice(core::Field field, std::u16string_view text) const override;

  // Event handlers. Each gets the object that raised the event and ignores it;
  // they are called through Run, which keeps exceptions out of Qt's frames.
  void FormCreate(QObject* sender);
  void calc(QObject* sender);
  void Button1Click(QObject* sender);
  void Exit1Click(QObject* sender);
  void N1Click(QObject* sender);
  void N2Click(QObject* sender);
  void link_clicked(QObject* sender);
  void Adapt1Click(QObject* sender);

  QMenuBar* MainMenu1 = nullptr;
  QMenu* File1 = nullptr;
  QAction* Adapt1 = nullptr;
  QAction* Exit1 = nullptr;
  QMenu* Window1 = nullptr;
  QAction* N1 = nullptr;
  QMenu* Help1 = nullptr;
  QAction* N2 = nullptr;
  QAction* N791 = nullptr;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void CreateControls(int text_height);
  // Makes the control of one row of the control table and, for the fields and
  // the button, keeps it in its typed member.
  QWidget* CreateControl(const shell::ControlDef& def, QWidget* client, const QFontMetrics& metrics);
  void CreateMenu();
  QMenu* AddMenuHeading(const shell::MenuEntryDef& entry);
  // Adds the item under its heading and, for a command, keeps it in its member
  // and runs the command when it is chosen.
  void AddMenuItem(const shell::MenuEntryDef& entry, QMenu& menu);
  void WireEvents();

  // Runs one handler to its end; an error that escapes it is shown by the
  // presenter and the window goes on working.
  template <class Handler>
  void Run(Handler&& handler) noexcept;

  ui::ErrorPresenter present_error_;
  ui::WebAddressOpener open_web_address_;
  // The seventeen fields by kind, each kind in the order of core::Field.
  std::array<ui::ListField*, 5> lists_{};
  std::array<QLabel*, 4> ratios_{};
  std::array<QLineEdit*, 8> results_{};
  QPushButton* button1_ = nullptr;
  ui::LayoutWindow* layout_window_ = nullptr;  // the one layout-file window, once opened
};
