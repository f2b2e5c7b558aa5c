/*
 * Asks a yes-or-no question in the system's task dialog, cutting long details at a line end and
 * offering the whole of them for expanding.
 */
#include "win/task_box.h"

#include <commctrl.h>

#include <string_view>

#include "win/text.h"

namespace win {

bool AskYesOrNo(HWND owner, const TwoWayQuestion& asked, std::size_t shown_lines) {
  std::size_t cut = 0;
  // With two lines of "a\nb\nc" cut ends at 3 and "a\nb" is shown; npos means the details ran out
  // first and are shown whole.
  for (std::size_t line = 0; line < shown_lines && cut != std::u16string::npos; ++line)
    cut = asked.details.find(u'\n', line == 0 ? 0 : cut + 1);
  const std::u16string shown = asked.details.substr(0, cut);
  const TASKDIALOG_BUTTON buttons[] = {{IDOK, Wide(asked.yes)}, {IDCANCEL, Wide(asked.no)}};
  TASKDIALOGCONFIG config{};
  config.cbSize = sizeof config;
  config.hwndParent = owner;
  config.dwFlags = TDF_ALLOW_DIALOG_CANCELLATION;
  config.pszWindowTitle = Wide(asked.title);
  config.pszMainInstruction = Wide(asked.question);
  config.pszContent = Wide(shown);
  if (cut != std::u16string::npos) config.pszExpandedInformation = Wide(asked.details);
  config.cButtons = 2;
  config.pButtons = buttons;
  config.nDefaultButton = IDCANCEL;
  int pressed = IDCANCEL;
  // A dialog that could not be opened counts as no.
  return SUCCEEDED(TaskDialogIndirect(&config, &pressed, nullptr, nullptr)) && pressed == IDOK;
}

}  // namespace win
