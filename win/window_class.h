#pragma once

#include <windows.h>

#include "shell/geometry.h"

namespace win {

// Registers a top-level window class of the program once per process: the
// program's icon, the button-face background, the arrow cursor.
void RegisterFormClass(HINSTANCE instance, const wchar_t* name, WNDPROC procedure);

// Keeps the object behind a window in the window's user data from WM_NCCREATE
// on (the object is the creation parameter) and gives it back.
template <class Form>
Form* FormOf(HWND window, UINT message, LPARAM lparam) {
  if (message == WM_NCCREATE) {
    auto* form = static_cast<Form*>(reinterpret_cast<CREATESTRUCTW*>(lparam)->lpCreateParams);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
    return form;
  }
  return reinterpret_cast<Form*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

// The window procedure of a form class: once the form knows its window, every
// message goes to its HandleMessage. Forms name this their friend.
template <class Form>
LRESULT CALLBACK FormWindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  Form* form = FormOf<Form>(window, message, lparam);
  if (form == nullptr) return DefWindowProcW(window, message, wparam, lparam);
  if (form->window_ == nullptr && message != WM_NCDESTROY) form->window_ = window;
  return form->HandleMessage(message, wparam, lparam);
}

// The outer size of a window of these styles whose client area, below a menu
// bar of one row if it has one, is `client` at the given density.
shell::Size FrameSize(DWORD style, DWORD ex_style, bool menu, UINT dots_per_inch, shell::Size client);

// Sizes a window so that its client area (below the menu bar, if any) is the
// given size at the window's density.
void SetClientSize(HWND window, int width, int height);

// The desktop, spanning all monitors.
shell::Rect VirtualDesktop();

// The work area (the monitor without the taskbar) of the monitor nearest to a window.
shell::Rect WorkAreaOf(HWND window);

// Makes a window no larger than the area and moves it inside it, as far as
// its minimum size allows.
void FitInto(HWND window, const shell::Rect& area);

// Moves a window, keeping its size, to the centre of the work area of the
// monitor nearest to `beside` (its owner, say).
void CentreOnWorkArea(HWND window, HWND beside);

// A read-only edit asks for its colours as a static: it is to look like a text
// field, on the window colour.
LRESULT WindowColours(HDC dc);

}  // namespace win
