#include "win/Unit4.h"

#include "shell/about_text.h"
#include "shell/density.h"
#include "win/Unit3.h"
#include "win/text.h"
#include "win/window_class.h"

TForm4* Form4 = nullptr;

namespace {

// Fixed frame with system menu and close button only.
constexpr DWORD kFrameStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;
// Read-only, wrapping at the box's width (no horizontal scrolling), no scroll
// bars: text below the lower edge is reached with the caret, the box follows.
constexpr DWORD kMemoStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | ES_LEFT;

}  // namespace

TForm4::TForm4(const TForm3& owner) {
  win::RegisterFormClass(owner.Instance(), L"TForm4", win::FormWindowProc<TForm4>);
  const std::u16string caption(shell::kForm4Caption);
  CreateWindowExW(0, L"TForm4", win::Wide(caption), kFrameStyle, CW_USEDEFAULT, CW_USEDEFAULT, 0, 0, owner.Handle(),
                  nullptr, owner.Instance(), this);
  const std::u16string text = shell::AboutText(u"\r\n");
  Memo1 = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", win::Wide(text), kMemoStyle, 0, 0, 0, 0, window_, nullptr,
                          owner.Instance(), nullptr);
  font_ = std::make_unique<win::WindowFont>(GetDpiForWindow(window_));
  LayOut();
  Form4 = this;
}

TForm4::~TForm4() {
  if (Form4 == this) Form4 = nullptr;
  if (window_ != nullptr) DestroyWindow(window_);
}

void TForm4::LayOut() {
  const int text_height = font_->TextHeight();
  const shell::Rect box = shell::ScaleToTextHeight(shell::kMemo1Rect, text_height);
  SendMessageW(Memo1, WM_SETFONT, reinterpret_cast<WPARAM>(font_->Handle()), FALSE);
  MoveWindow(Memo1, box.left, box.top, box.width, box.height, TRUE);
  const shell::Size client = shell::ScaleToTextHeight(shell::kForm4ClientSize, text_height);
  win::SetClientSize(window_, client.width, client.height);
}

void TForm4::Show() {
  if (!placed_) {
    placed_ = true;
    win::CentreOnWorkArea(window_, GetWindow(window_, GW_OWNER));
  }
  ShowWindow(window_, SW_SHOW);
  BringWindowToTop(window_);
  SetForegroundWindow(window_);
}

LRESULT TForm4::HandleMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  const HWND window = window_;
  switch (message) {
    case WM_CLOSE:
      // Closing only hides the window; it keeps its place for the next showing.
      ShowWindow(window, SW_HIDE);
      return 0;
    case WM_ACTIVATE:
      // The text box is the only control that takes the focus.
      if (LOWORD(wparam) != WA_INACTIVE) {
        SetFocus(Memo1);
        return 0;
      }
      break;
    case WM_CTLCOLORSTATIC:
      if (reinterpret_cast<HWND>(lparam) == Memo1) return win::WindowColours(reinterpret_cast<HDC>(wparam));
      break;
    case WM_DPICHANGED: {
      const RECT& suggested = *reinterpret_cast<const RECT*>(lparam);
      SetWindowPos(window, nullptr, suggested.left, suggested.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      font_ = std::make_unique<win::WindowFont>(HIWORD(wparam));
      LayOut();
      return 0;
    }
    case WM_NCDESTROY:
      window_ = nullptr;
      Memo1 = nullptr;
      break;
    default:
      break;
  }
  return DefWindowProcW(window, message, wparam, lparam);
}

