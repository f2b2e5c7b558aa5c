// The window tests start as the program does: 64-bit x87 precision, the
// common controls, COM (the file dialogs, the texture decoder) and the bundled face.
#include <windows.h>

#include <commctrl.h>
#include <objbase.h>
#include <gtest/gtest.h>

#include <cstdio>

#include "win/window_font.h"
#include "win/x87_control.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  if (!win::SetExtendedPrecision()) {
    std::fputs("the FPU does not compute with 64-bit precision\n", stderr);
    return 1;
  }
  const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX),
                                      ICC_STANDARD_CLASSES | ICC_LISTVIEW_CLASSES | ICC_TREEVIEW_CLASSES |
                                          ICC_PROGRESS_CLASS};
  InitCommonControlsEx(&controls);
  if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE))) {
    std::fputs("COM did not start\n", stderr);
    return 1;
  }
  if (!win::LoadBundledFace(GetModuleHandleW(nullptr))) {
    std::fputs("the bundled face did not load\n", stderr);
    return 1;
  }
  return RUN_ALL_TESTS();
}
