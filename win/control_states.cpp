/*
 * Asks the control itself for its present state and writes only on a difference, so no copy is
 * kept here that could fall out of step.
 */
#include "win/control_states.h"

#include <commctrl.h>

#include "win/text.h"

namespace win {

bool SetTextIfNew(HWND control, std::u16string_view text) {
  if (WindowText(control) == text) return false;
  SetControlText(control, text);
  return true;
}

void SetEnabledIfNew(HWND control, bool enabled) {
  if ((IsWindowEnabled(control) != FALSE) == enabled) return;
  if (!enabled && GetFocus() == control) SendMessageW(GetParent(control), WM_NEXTDLGCTL, 0, FALSE);
  EnableWindow(control, enabled);
}

void SetProgressIfNew(HWND bar, std::size_t done, std::size_t total) {
  // The range goes first because the bar clamps a position to its range: 80 sent to a bar still
  // ending at 50 would stop at 50.
  if (SendMessageW(bar, PBM_GETRANGE, FALSE, 0) != static_cast<LRESULT>(total))
    SendMessageW(bar, PBM_SETRANGE32, 0, static_cast<LPARAM>(total));
  if (SendMessageW(bar, PBM_GETPOS, 0, 0) != static_cast<LRESULT>(done))
    SendMessageW(bar, PBM_SETPOS, static_cast<WPARAM>(done), 0);
}

}  // namespace win
