#pragma once

#include <windows.h>

#include <array>
#include <deque>
#include <memory>
#include <string>
#include <string_view>

#include "core/window_model.h"
#include "shell/form3_layout.h"
#include "shell/main_menu.h"
#include "win/handles.h"
#include "win/layout_files_program.h"
#include "win/list_field.h"
#include "win/platform.h"
#include "win/window_font.h"
#include "win/window_class.h"

class TForm4;

// What the main window hands to the host; tests give recorders.
struct Form3Services {
  win::ErrorPresenter present_error = win::ShowErrorBox;
  win::WebAddressOpener open_web_address = win::OpenWebAddress;
  win::RegionalMarkReader read_regional_mark = win::RegionalDecimalMark;
  win::LayoutFilesOpener open_layout_files = win::OpenLayoutFilesProgram;
};

// The main window: the calculator's seventeen fields and the controls that name
// and explain them, the menu bar and the Remember button, on native controls.
// It is also the window model the calculation reads and writes through.
class TForm3 final : public core::WindowFields {
 public:
  // Creates the window hidden with every control, wires the events and runs
  // FormCreate.
  explicit TForm3(HINSTANCE instance, Form3Services services = {});
  ~TForm3() override;
  TForm3(const TForm3&) = delete;
  TForm3& operator=(const TForm3&) = delete;

  HWND Handle() const { return window_; }
  HINSTANCE Instance() const { return instance_; }
  // The control of a row of the control table (its id is 100 + its row).
  HWND Control(std::string_view name) const;
  // The menu command id of an entry of the menu table.
  static UINT CommandId(std::string_view menu_entry);
  // The key table of the window: F1, taken by the Help heading.
  HACCEL Accelerators() const { return accelerators_.Get(); }

  // Shows the window; it is centred on the desktop the first time.
  void Show(int show_command);

  // The window model's operations over the controls.
  std::u16string ReadText(core::Field field) const override;
  void WriteText(core::Field field, std::u16string_view text) override;
  void AppendChoice(core::Field field, std::u16string_view text) override;
  std::optional<std::size_t> FindChoice(core::Field field, std::u16string_view text) const override;

  // Event handlers. Each gets the control or menu that raised the event and
  // ignores it; they are called through Run, which keeps exceptions out of the
  // window procedure.
  void FormCreate(HWND sender);
  void Adapt1Click(HMENU sender);
  void calc(HWND sender);
  void Button1Click(HWND sender);
  void Exit1Click(HMENU sender);
  void N1Click(HMENU sender);
  void N2Click(HMENU sender);
  void link_clicked(HMENU sender);

  void edit23_change();

  HMENU MainMenu1 = nullptr;
  HMENU File1 = nullptr;
  HMENU Window1 = nullptr;
  HMENU Help1 = nullptr;

 private:
  friend LRESULT CALLBACK win::FormWindowProc<TForm3>(HWND, UINT, WPARAM, LPARAM);
  LRESULT HandleMessage(UINT message, WPARAM wparam, LPARAM lparam);

  void CreateMenu();
  void CreateControls();
  void NameListFields();
  // A control's place in the client area at the current font.
  shell::Rect PlaceOf(const shell::ControlDef& def) const;
  // The client area's size at the current font.
  shell::Size ClientSize() const;
  void SizeClientArea();
  void LayOut();
  void OnCommand(WORD id, WORD code, HWND control);
  void OnMenuCommand(WORD id);
  void OnDpiChanged(UINT dpi, const RECT& suggested);

  // Runs one handler to its end; an error that escapes it is shown by the
  // presenter once the event is done, and the window goes on working.
  template <class Handler>
  void Run(Handler&& handler) noexcept;
  void ShowPendingError();

  HINSTANCE instance_;
  Form3Services services_;
  HWND window_ = nullptr;
  win::OwnedKeyTable accelerators_;
  // The menu bar until the window takes it, and destroys it with itself.
  win::OwnedMenu menu_bar_;
  std::unique_ptr<win::WindowFont> font_;
  std::array<HWND, shell::kForm3Controls.size()> controls_{};
  // The control of each field of the window model.
  std::array<HWND, core::kFieldCount> field_controls_{};
  // The texts of the ratio and result fields, which only the program writes
  // (the user cannot change them): kept by the window as it sets them, so
  // that the calculation reads its own results back without asking the
  // controls.
  std::array<std::u16string, core::kFieldCount> written_;
  std::array<std::unique_ptr<win::ListField>, core::kFieldCount> list_fields_;
  std::deque<std::u16string> pending_errors_;
  std::unique_ptr<TForm4> own_form4_;
  UINT taskbar_created_ = 0;
  HWND last_focus_ = nullptr;
  // Centred on the desktop: when made, or else when first shown.
  bool placed_ = false;
};

// The window procedure's part of the message loop: runs until the quit request
// and gives its exit code. F1 goes to the main window's key table.
int RunMessageLoop(const TForm3& main_window);
