/*
 * Registers the program's window classes and does the size and position arithmetic for its
 * windows. Sizes pass between client and outer measure through FrameSize, which SetClientSize
 * applies to an existing window and then corrects by measuring. The functions that place a window
 * read its current outer rectangle and move it with SetWindowPos, without activating it or
 * changing its place in the stacking order.
 */
#include "win/window_class.h"

#include <algorithm>

#include "shell/placement.h"
#include "win/resource_ids.h"

namespace win {

void RegisterFormClass(HINSTANCE instance, const wchar_t* name, WNDPROC procedure) {
  WNDCLASSEXW existing{};
  existing.cbSize = sizeof existing;
  // Registering a name twice fails, so a class already there is kept, with the procedure it was
  // first given.
  if (GetClassInfoExW(instance, name, &existing)) return;
  WNDCLASSEXW form_class{};
  form_class.cbSize = sizeof form_class;
  form_class.lpfnWndProc = procedure;
  form_class.hInstance = instance;
  // Shared icons and cursors belong to the system, which frees them.
  form_class.hIcon = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(COORDCALC_ICON), IMAGE_ICON,
                                                   GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON), LR_SHARED));
  form_class.hIconSm =
      static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(COORDCALC_ICON), IMAGE_ICON,
                                    GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), LR_SHARED));
  form_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  // A system brush, which needs no freeing.
  form_class.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  form_class.lpszClassName = name;
  RegisterClassExW(&form_class);
}

shell::Size FrameSize(DWORD style, DWORD ex_style, bool menu, UINT dots_per_inch, shell::Size client) {
  // The adjustment moves the edges outwards from 0, so left and top can turn negative: -8 and 408
  // around a client 400 wide make 416.
  RECT outer{0, 0, client.width, client.height};
  AdjustWindowRectExForDpi(&outer, style, menu, ex_style, dots_per_inch);
  return {outer.right - outer.left, outer.bottom - outer.top};
}

void SetClientSize(HWND window, int width, int height) {
  const auto style = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE));
  const auto ex_style = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE));
  const shell::Size outer =
      FrameSize(style, ex_style, GetMenu(window) != nullptr, GetDpiForWindow(window), {width, height});
  SetWindowPos(window, nullptr, 0, 0, outer.width, outer.height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  // A menu bar that wraps onto a second row takes more than the adjustment
  // allowed for: grow by what is missing.
  RECT client{};
  GetClientRect(window, &client);
  // If 300 was asked for and the wrapped menu left 280, 20 is missing and the outer height grows
  // by 20. This can only be measured once the width is set, as the width decides whether the menu
  // wraps.
  const int missing = height - (client.bottom - client.top);
  if (missing != 0) {
    RECT now{};
    GetWindowRect(window, &now);
    SetWindowPos(window, nullptr, 0, 0, now.right - now.left, now.bottom - now.top + missing,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

shell::Rect VirtualDesktop() {
  // The origin is negative when a monitor lies left of or above the primary one.
  return {GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN),
          GetSystemMetrics(SM_CXVIRTUALSCREEN), GetSystemMetrics(SM_CYVIRTUALSCREEN)};
}

shell::Rect WorkAreaOf(HWND window) {
  MONITORINFO monitor{};
  // GetMonitorInfoW fails unless the size is filled in.
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor);
  const RECT& work = monitor.rcWork;
  return {work.left, work.top, work.right - work.left, work.bottom - work.top};
}

void FitInto(HWND window, const shell::Rect& area) {
  RECT outer{};
  GetWindowRect(window, &outer);
  // The size is cut to the area first, which keeps the upper bounds of the clamps below from
  // falling under the lower ones. In an area from 0 to 1000, a window 300 wide at 900 moves to
  // 700.
  const int width = std::min<int>(outer.right - outer.left, area.width);
  const int height = std::min<int>(outer.bottom - outer.top, area.height);
  const int left = std::clamp<int>(outer.left, area.left, area.left + area.width - width);
  const int top = std::clamp<int>(outer.top, area.top, area.top + area.height - height);
  SetWindowPos(window, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void CentreOnWorkArea(HWND window, HWND beside) {
  RECT outer{};
  GetWindowRect(window, &outer);
  // The size is the window's own while the work area is that of the monitor `beside` is on, so the
  // window may change monitors.
  const shell::Point corner =
      shell::CentredPlacement(WorkAreaOf(beside), {outer.right - outer.left, outer.bottom - outer.top});
  SetWindowPos(window, nullptr, corner.x, corner.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT WindowColours(HDC dc) {
  SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  SetBkColor(dc, GetSysColor(COLOR_WINDOW));
  // The control fills its background with the returned brush, and SetBkColor covers the ground
  // behind the letters; both need the same colour. The brush is the system's and must not be
  // deleted.
  return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
}

}  // namespace win
