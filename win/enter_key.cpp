/*
 * Subclasses a field so that Enter runs a callback. TakeEnter moves the callback to the heap, and
 * the subclass procedure owns it from then on, freeing it when the field is destroyed.
 */
#include "win/enter_key.h"

#include <commctrl.h>

namespace win {
namespace {

LRESULT CALLBACK EnterProc(HWND field, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR, DWORD_PTR data) {
  auto* entered = reinterpret_cast<std::function<void()>*>(data);
  switch (message) {
    case WM_GETDLGCODE:
      // The dialog manager asks with the key it is about to handle. Only Enter is claimed, so Tab
      // and Escape still work as dialog keys.
      if (lparam != 0 && reinterpret_cast<const MSG*>(lparam)->message == WM_KEYDOWN && wparam == VK_RETURN)
        return DLGC_WANTALLKEYS | DefSubclassProc(field, message, wparam, lparam);
      break;
    case WM_KEYDOWN:
      if (wparam == VK_RETURN) {
        (*entered)();
        return 0;
      }
      break;
    case WM_CHAR:
      if (wparam == u'\r') return 0;  // the key was taken
      break;
    case WM_NCDESTROY:
      RemoveWindowSubclass(field, EnterProc, 0);
      delete entered;
      break;
    default:
      break;
  }
  return DefSubclassProc(field, message, wparam, lparam);
}

}  // namespace

void TakeEnter(HWND field, std::function<void()> entered) {
  SetWindowSubclass(field, EnterProc, 0, reinterpret_cast<DWORD_PTR>(new std::function<void()>(std::move(entered))));
}

}  // namespace win
