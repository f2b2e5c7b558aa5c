/*
 * Works out a form's smallest window size and reads the path of a dropped file.
 */
#include "win/form_messages.h"

#include <algorithm>
#include <string>

#include "win/window_class.h"

namespace win {

void LimitTrackSize(HWND window, MINMAXINFO& limits, shell::Size client) {
  const shell::Size outer = FrameSize(static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE)),
                                      static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE)),
                                      GetMenu(window) != nullptr, GetDpiForWindow(window), client);
  const shell::Rect work = WorkAreaOf(window);
  // An outer size of 900 by 800 on a work area of 1280 by 720 gives a minimum of 900 by 720.
  limits.ptMinTrackSize = {std::min(outer.width, work.width), std::min(outer.height, work.height)};
}

std::filesystem::path FirstDropped(HDROP drop) {
  // The length returned leaves out the closing null, so one character is added for it and removed
  // again below.
  std::wstring path(DragQueryFileW(drop, 0, nullptr, 0) + 1, L'\0');
  DragQueryFileW(drop, 0, path.data(), static_cast<UINT>(path.size()));
  DragFinish(drop);
  path.pop_back();
  return path;
}

}  // namespace win
