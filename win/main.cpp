// Start-up of the Windows program: the FPU, the font, the main window and the
// message loop.
#include <windows.h>

#include <commctrl.h>

#include "core/decimal_mark.h"
#include "shell/error_box.h"
#include "win/Unit3.h"
#include "win/platform.h"
#include "win/window_font.h"
#include "win/x87_control.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE /*previous*/, LPSTR /*command_line: none taken*/, int show) {
  // Without 64-bit x87 precision every result could show other digits: refuse
  // to run rather than calculate quietly wrong.
  if (!win::SetExtendedPrecision()) {
    win::ShowErrorBox(nullptr, u"The processor does not compute with 64-bit precision.");
    return 1;
  }
  const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  win::LoadBundledFace(instance);

  // At process start number text uses the user's regional separator; the main
  // window's creation sets "." before the first calculation.
  core::SetDecimalMark(win::RegionalDecimalMark());

  // The first window created, unowned: it has the taskbar button. FormCreate
  // has run when the constructor returns; the window is still hidden. The
  // About window is made, owned by it, when the About command is first chosen.
  TForm3 Form3(instance);

  Form3.Show(show);
  // Ends when the main window is closed or Exit is chosen, with exit code 0.
  return RunMessageLoop(Form3);
}
