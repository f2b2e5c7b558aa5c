#pragma once

#include <windows.h>

#include <cstddef>
#include <string>

namespace win {

// The texts of a question the user answers with one of two buttons.
struct TwoWayQuestion {
  std::u16string title, question, details, yes, no;
};

// The system's task dialog with the two buttons, the safe answer ("no")
// the default; details longer than `shown_lines` lines are cut there, the
// whole of them one click away. True for yes.
bool AskYesOrNo(HWND owner, const TwoWayQuestion& asked, std::size_t shown_lines);

}  // namespace win
