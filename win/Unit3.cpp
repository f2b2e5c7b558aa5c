#include "win/Unit3.h"

#include <exception>
#include <vector>

#include "core/calculation.h"
#include "core/decimal_mark.h"
#include "core/remember.h"
#include "core/startup.h"
#include "shell/density.h"
#include "shell/error_box.h"
#include "shell/placement.h"
#include "shell/support_page_address.h"
#include "win/Unit4.h"
#include "win/screen_reader_names.h"
#include "win/text.h"
#include "win/window_class.h"

namespace {

// Fixed frame with system menu, minimise and close; no maximise, no resizing.
constexpr DWORD kFrameStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
constexpr int kFirstControlId = 100;
constexpr UINT kFirstCommandId = 1000;
// Posted after a handler that ended with an error: the box comes from the
// message loop once the handler's event is done.
constexpr UINT kShowErrorMessage = WM_APP + 1;

using shell::ControlDef;
using shell::ControlKind;

std::size_t IndexOf(core::Field field) { return static_cast<std::size_t>(field); }

// The static style that draws a label of the table: its alignment, and no
// access-key prefix, as the texts are shown as they are.
DWORD LabelStyle(const ControlDef& def) {
  if (def.kind == ControlKind::Divider) return SS_GRAYRECT;
  switch (def.alignment) {
    case shell::Alignment::Right:
      return SS_RIGHT | SS_NOPREFIX;
    case shell::Alignment::Centre:
      return SS_CENTER | SS_NOPREFIX;
    case shell::Alignment::Left:
      break;
  }
  return (def.sizing == shell::LabelSizing::WordWrap ? SS_LEFT : SS_LEFTNOWORDWRAP) | SS_NOPREFIX;
}

// The result fields are designed to show eight characters ("-1.297E4") in 51
// pixels: their text may take the field's whole inner width, whatever margins
// the font would give. An edit takes its font's margins again with every new
// font, so this follows each one.
void SetResultMargins(HWND field) { SendMessageW(field, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, 0); }

// Made at its place with the window's font, so that start-up moves no control.
HWND CreateChild(HWND parent, const wchar_t* window_class, std::u16string_view text, DWORD style, DWORD ex_style,
                 int id, const shell::Rect& place, HFONT font) {
  const std::u16string terminated(text);
  HWND child = CreateWindowExW(ex_style, window_class, win::Wide(terminated), WS_CHILD | WS_VISIBLE | style,
                               place.left, place.top, place.width, place.height, parent,
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                               reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(parent, GWLP_HINSTANCE)), nullptr);
  SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  return child;
}

}  // namespace

TForm3::TForm3(HINSTANCE instance, Form3Services services) : instance_(instance), services_(std::move(services)) {
  win::RegisterFormClass(instance_, L"TForm3", win::FormWindowProc<TForm3>);
  CreateMenu();
  // Made with its menu bar, at its size and centred on the desktop at the
  // system's density, so that nothing moves or sizes it before it is first
  // shown.
  const UINT system_dpi = GetDpiForSystem();
  font_ = std::make_unique<win::WindowFont>(system_dpi);
  const shell::Size client = ClientSize();
  const shell::Size outer = win::FrameSize(kFrameStyle, 0, true, system_dpi, client);
  const shell::Point corner = shell::CentredPlacement(win::VirtualDesktop(), outer);
  const std::u16string caption(shell::kForm3Caption);
  CreateWindowExW(0, L"TForm3", win::Wide(caption), kFrameStyle, corner.x, corner.y, outer.width, outer.height,
                  nullptr, MainMenu1, instance_, this);
  if (window_ != nullptr) menu_bar_.Release();
  taskbar_created_ = RegisterWindowMessageW(L"TaskbarCreated");
  // On a screen of another density, or with the menu bar on two rows, the
  // window is sized again now and centred when it is first shown.
  const UINT dpi = GetDpiForWindow(window_);
  if (dpi != system_dpi) font_ = std::make_unique<win::WindowFont>(dpi);
  RECT area{};
  GetClientRect(window_, &area);
  placed_ = dpi == system_dpi && area.right == client.width && area.bottom == client.height;
  if (!placed_) SizeClientArea();
  CreateControls();
  Run([this] { FormCreate(window_); });
  NameListFields();
}

TForm3::~TForm3() {
  own_form4_.reset();
  if (window_ != nullptr) DestroyWindow(window_);
}

HWND TForm3::Control(std::string_view name) const {
  for (std::size_t row = 0; row < shell::kForm3Controls.size(); ++row)
    if (shell::kForm3Controls[row].name == name) return controls_[row];
  return nullptr;
}

UINT TForm3::CommandId(std::string_view menu_entry) {
  for (std::size_t i = 0; i < shell::kMainMenu.size(); ++i)
    if (shell::kMainMenu[i].name == menu_entry) return kFirstCommandId + static_cast<UINT>(i);
  return 0;
}

void TForm3::CreateMenu() {
  menu_bar_.Reset(::CreateMenu());
  MainMenu1 = menu_bar_.Get();
  HMENU* const headings[] = {&File1, &Window1, &Help1};
  std::size_t next_heading = 0;
  HMENU heading = nullptr;
  std::vector<ACCEL> keys;
  for (const shell::MenuEntryDef& entry : shell::kMainMenu) {
    const std::u16string caption(entry.caption);
    const UINT id = CommandId(entry.name);
    if (entry.parent.empty()) {
      heading = CreatePopupMenu();
      *headings[next_heading++] = heading;
      AppendMenuW(MainMenu1, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(heading), win::Wide(caption));
    } else {
      AppendMenuW(heading, MF_STRING | MF_UNCHECKED, id, win::Wide(caption));
    }
    if (entry.key_code != 0) keys.push_back({FVIRTKEY, static_cast<WORD>(entry.key_code), static_cast<WORD>(id)});
  }
  accelerators_.Reset(CreateAcceleratorTableW(keys.data(), static_cast<int>(keys.size())));
}

void TForm3::CreateControls() {
  const HFONT font = font_->Handle();
  for (std::size_t row = 0; row < shell::kForm3Controls.size(); ++row) {
    const ControlDef& def = shell::kForm3Controls[row];
    const int id = kFirstControlId + static_cast<int>(row);
    const std::u16string_view text = shell::InitialText(def);
    const shell::Rect place = PlaceOf(def);
    switch (def.kind) {
      case ControlKind::Divider:
        controls_[row] = CreateChild(window_, L"STATIC", text, LabelStyle(def), 0, id, place, font);
        break;
      case ControlKind::Label: {
        // A label is read by its text; a value label also with what its
        // number means.
        const bool described = !def.accessible_description.empty();
        controls_[row] = CreateChild(window_, described ? win::DescribedLabelClass(instance_) : L"STATIC", text,
                                     LabelStyle(def), 0, id, place, font);
        if (described) win::DescribeLabel(controls_[row], std::u16string(def.accessible_description));
        break;
      }
      case ControlKind::ResultField:
        // Its row and column headings are shared: its own name is a label
        // of its own, not shown.
        win::NameNextControl(window_, def.accessible_name);
        controls_[row] = CreateChild(window_, L"EDIT", text, ES_CENTER | ES_READONLY | ES_NUMBER | ES_AUTOHSCROLL,
                                     WS_EX_CLIENTEDGE, id, place, font);
        SetResultMargins(controls_[row]);
        break;
      case ControlKind::ListField: {
        const core::FieldDef& field_def = core::DefOf(*def.field);
        auto field = std::make_unique<win::ListField>(window_, id, static_cast<std::size_t>(field_def.typed_limit),
                                                      [this, row] { Run([&] { calc(controls_[row]); }); });
        field->Place(place, font);
        field->SetText(text);
        controls_[row] = field->Handle();
        list_fields_[IndexOf(*def.field)] = std::move(field);
        break;
      }
      case ControlKind::Button:
        controls_[row] = CreateChild(window_, L"BUTTON", text, BS_PUSHBUTTON, 0, id, place, font);
        break;
    }
    if (def.field) {
      field_controls_[IndexOf(*def.field)] = controls_[row];
      if (def.kind != ControlKind::ListField) written_[IndexOf(*def.field)] = text;
    }
  }
}

// A list field answers a screen reader with its name itself: Windows would
// also take a list's name from the label before it, wine's accessibility
// library does not. Named once FormCreate has filled the lists, so that their
// entries do not pass the naming procedure one by one.
void TForm3::NameListFields() {
  for (std::size_t row = 0; row < shell::kForm3Controls.size(); ++row)
    if (shell::kForm3Controls[row].kind == ControlKind::ListField)
      win::DescribeForScreenReaders(controls_[row], std::u16string(shell::kForm3Controls[row].accessible_name), {});
}

shell::Rect TForm3::PlaceOf(const ControlDef& def) const {
  const int text_height = font_->TextHeight();
  const shell::Rect rect = shell::ScaleToTextHeight(def.rect, text_height);
  if (def.kind != ControlKind::Label || def.sizing != shell::LabelSizing::ToText) return rect;
  return shell::SizedToText(def, rect, font_->TextWidth(def.caption), text_height);
}

shell::Size TForm3::ClientSize() const {
  return shell::ScaleToTextHeight(shell::kDesignClientSize, font_->TextHeight());
}

void TForm3::SizeClientArea() {
  const shell::Size client = ClientSize();
  win::SetClientSize(window_, client.width, client.height);
}

// After a change of density, with the new font: the client area and every
// control at the new scale.
void TForm3::LayOut() {
  const HFONT font = font_->Handle();
  SizeClientArea();
  for (std::size_t row = 0; row < shell::kForm3Controls.size(); ++row) {
    const ControlDef& def = shell::kForm3Controls[row];
    const shell::Rect place = PlaceOf(def);
    if (def.kind == ControlKind::ListField) {
      list_fields_[IndexOf(*def.field)]->Place(place, font);
      continue;
    }
    SendMessageW(controls_[row], WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    if (def.kind == ControlKind::ResultField) SetResultMargins(controls_[row]);
    MoveWindow(controls_[row], place.left, place.top, place.width, place.height, TRUE);
  }
}

void TForm3::Show(int show_command) {
  if (!placed_) {
    placed_ = true;
    RECT outer{};
    GetWindowRect(window_, &outer);
    const shell::Point corner =
        shell::CentredPlacement(win::VirtualDesktop(), {outer.right - outer.left, outer.bottom - outer.top});
    SetWindowPos(window_, nullptr, corner.x, corner.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  ShowWindow(window_, show_command);
  UpdateWindow(window_);
}

// --- the window model over the controls ---

std::u16string TForm3::ReadText(core::Field field) const {
  if (const auto& list = list_fields_[IndexOf(field)]) return list->Text();
  return written_[IndexOf(field)];
}

void TForm3::WriteText(core::Field field, std::u16string_view text) {
  if (const auto& list = list_fields_[IndexOf(field)]) {
    list->SetText(text);
    return;
  }
  // A text that stays is not set again: the control is not drawn again for it.
  std::u16string& written = written_[IndexOf(field)];
  text = win::UpToNull(text);
  if (written == text) return;
  written = text;
  win::SetControlText(field_controls_[IndexOf(field)], text);
}

void TForm3::AppendChoice(core::Field field, std::u16string_view text) {
  list_fields_[IndexOf(field)]->AppendChoice(text);
}

std::optional<std::size_t> TForm3::FindChoice(core::Field field, std::u16string_view text) const {
  return list_fields_[IndexOf(field)]->FindChoice(text);
}

// --- event handlers ---

void TForm3::FormCreate(HWND /*sender*/) { core::FormCreate(*this); }

void TForm3::calc(HWND /*sender*/) { core::calc(*this, core::DecimalMark()); }

void TForm3::edit23_change() { core::edit23_change(*this, core::DecimalMark()); }

void TForm3::Button1Click(HWND /*sender*/) { core::RememberSourceValue(*this, core::DecimalMark()); }

// Opens the layout-file window, which keeps its own settings, or brings it
// forward as it is when it is already open.
void TForm3::Adapt1Click(HMENU /*sender*/) { services_.open_layout_files(window_); }

// The message loop ends at the quit request; the windows are destroyed after it.
void TForm3::Exit1Click(HMENU /*sender*/) { PostQuitMessage(0); }

// The mark changes even when the host refuses the window's new place in the
// stack; the window keeps its position and size either way.
void TForm3::N1Click(HMENU /*sender*/) {
  const UINT id = CommandId("N1");
  const bool was_checked = (GetMenuState(Window1, id, MF_BYCOMMAND) & MF_CHECKED) != 0;
  CheckMenuItem(Window1, id, MF_BYCOMMAND | (was_checked ? MF_UNCHECKED : MF_CHECKED));
  win::KeepOnTop(window_, (GetMenuState(Window1, id, MF_BYCOMMAND) & MF_CHECKED) != 0);
}

// Shows the one About window, or brings it forward when it is already open.
void TForm3::N2Click(HMENU /*sender*/) {
  if (Form4 == nullptr) own_form4_ = std::make_unique<TForm4>(*this);
  Form4->Show();
}

// Whether a page opens is not reported: the host's handler is the one to tell.
void TForm3::link_clicked(HMENU /*sender*/) { services_.open_web_address(window_, shell::SupportPageAddress); }

// --- messages ---

template <class Handler>
void TForm3::Run(Handler&& handler) noexcept {
  std::u16string message;
  try {
    handler();
    return;
  } catch (const std::exception& error) {
    message = win::FromUtf8(error.what());
  } catch (...) {
    message = shell::kUnknownErrorMessage;
  }
  pending_errors_.push_back(shell::ErrorBoxText(message));
  PostMessageW(window_, kShowErrorMessage, 0, 0);
}

void TForm3::ShowPendingError() {
  if (pending_errors_.empty()) return;
  const std::u16string text = std::move(pending_errors_.front());
  pending_errors_.pop_front();
  services_.present_error(window_, text);
}

void TForm3::OnCommand(WORD id, WORD code, HWND control) {
  if (control == nullptr) {  // a menu item or a key of the key table
    OnMenuCommand(id);
    return;
  }
  const std::size_t row = static_cast<std::size_t>(id) - kFirstControlId;
  if (row >= shell::kForm3Controls.size()) return;
  const ControlDef& def = shell::kForm3Controls[row];
  if (def.kind == ControlKind::ListField) {
    list_fields_[IndexOf(*def.field)]->OnNotification(code);
  } else if (def.kind == ControlKind::Button && code == BN_CLICKED) {
    Run([&] { Button1Click(control); });
  }
}

void TForm3::OnMenuCommand(WORD id) {
  const std::size_t index = static_cast<std::size_t>(id) - kFirstCommandId;
  if (index >= shell::kMainMenu.size()) return;
  switch (shell::kMainMenu[index].command) {
    case shell::MenuCommand::Adapt1Click:
      Run([&] { Adapt1Click(File1); });
      break;
    case shell::MenuCommand::Exit1Click:
      Run([&] { Exit1Click(File1); });
      break;
    case shell::MenuCommand::N1Click:
      Run([&] { N1Click(Window1); });
      break;
    case shell::MenuCommand::N2Click:
      Run([&] { N2Click(Help1); });
      break;
    case shell::MenuCommand::link_clicked:
      Run([&] { link_clicked(Help1); });
      break;
    case shell::MenuCommand::None:
      break;  // F1 on the Help heading: taken, and nothing happens
  }
}

void TForm3::OnDpiChanged(UINT dpi, const RECT& suggested) {
  SetWindowPos(window_, nullptr, suggested.left, suggested.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  font_ = std::make_unique<win::WindowFont>(dpi);
  LayOut();
}

LRESULT TForm3::HandleMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  const HWND window = window_;
  switch (message) {
    case WM_COMMAND:
      OnCommand(LOWORD(wparam), HIWORD(wparam), reinterpret_cast<HWND>(lparam));
      return 0;
    case WM_CTLCOLORSTATIC: {
      // The read-only result fields are drawn on the window colour like any
      // text field; labels keep the button face.
      const auto id = static_cast<std::size_t>(GetDlgCtrlID(reinterpret_cast<HWND>(lparam)));
      const std::size_t row = id - kFirstControlId;
      if (row < shell::kForm3Controls.size() && shell::kForm3Controls[row].kind == ControlKind::ResultField)
        return win::WindowColours(reinterpret_cast<HDC>(wparam));
      break;
    }
    case WM_ACTIVATE:
      // A control that had the focus gets it back; at the first activation
      // none has it, and the window itself takes it.
      if (LOWORD(wparam) == WA_INACTIVE) {
        HWND focus = GetFocus();
        last_focus_ = focus != nullptr && IsChild(window_, focus) ? focus : nullptr;
      } else if (last_focus_ != nullptr && HIWORD(wparam) == 0) {
        SetFocus(last_focus_);
        return 0;
      }
      break;
    case WM_CLOSE:
      // Closing the main window ends the run, with the About window open or not.
      PostQuitMessage(0);
      return 0;
    case WM_DPICHANGED:
      OnDpiChanged(HIWORD(wparam), *reinterpret_cast<const RECT*>(lparam));
      return 0;
    case WM_SETTINGCHANGE:
      core::SetDecimalMark(services_.read_regional_mark());
      break;
    case kShowErrorMessage:
      ShowPendingError();
      return 0;
    case WM_NCDESTROY:
      window_ = nullptr;
      break;
    default:
      if (message == taskbar_created_ && taskbar_created_ != 0) {
        core::SetDecimalMark(services_.read_regional_mark());
        return 0;
      }
      break;
  }
  return DefWindowProcW(window, message, wparam, lparam);
}

int RunMessageLoop(const TForm3& main_window) {
  MSG message{};
  BOOL got = FALSE;
  while ((got = GetMessageW(&message, nullptr, 0, 0)) > 0) {
    const HWND main = main_window.Handle();
    const bool for_main = message.hwnd == main || IsChild(main, message.hwnd);
    if (for_main && TranslateAcceleratorW(main, main_window.Accelerators(), &message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return got < 0 ? 1 : static_cast<int>(message.wParam);
}
