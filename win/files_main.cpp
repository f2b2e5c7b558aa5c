// Start-up of the layout-file program: the FPU, the font, the one window with
// the settings it kept, and the message loop. The calculator starts it from
// its File menu.
#include <windows.h>

#include <commctrl.h>
#include <objbase.h>

#include "win/layout_files_program.h"
#include "win/layout_window.h"
#include "win/platform.h"
#include "win/window_font.h"
#include "win/x87_control.h"

namespace {

// Tab, the arrows and the access keys move through the window's controls.
int RunMessageLoop(HWND window) {
  MSG message{};
  BOOL got = FALSE;
  while ((got = GetMessageW(&message, nullptr, 0, 0)) > 0) {
    if ((message.hwnd == window || IsChild(window, message.hwnd)) && IsDialogMessageW(window, &message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return got < 0 ? 1 : static_cast<int>(message.wParam);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE /*previous*/, LPSTR /*command_line*/, int /*show*/) {
  // The new values are the calculator's: without 64-bit x87 precision they
  // could get other digits.
  if (!win::SetExtendedPrecision()) {
    win::ShowErrorBox(nullptr, u"The processor does not compute with 64-bit precision.");
    return 1;
  }
  // One window: a second start brings the running one forward.
  if (const HWND running = FindWindowW(win::kLayoutWindowClass, nullptr)) {
    win::BringForward(running);
    return 0;
  }
  const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX),
                                      ICC_STANDARD_CLASSES | ICC_LISTVIEW_CLASSES | ICC_TREEVIEW_CLASSES |
                                          ICC_PROGRESS_CLASS};
  InitCommonControlsEx(&controls);
  // The file dialogs are COM objects.
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
  win::LoadBundledFace(instance);

  win::LayoutWindow window(instance, {.closed = [] { PostQuitMessage(0); }});
  window.Show();
  return RunMessageLoop(window.Handle());
}
