#pragma once

namespace core {

// The process-wide decimal separator of number text, shared by reading and
// writing. It lives here, at the edge; the number rules underneath take the mark
// as a parameter. Touched only from the user-interface thread.
//
// At process start it is "."; the program's start-up first gives it the regional
// separator and then, before the first calculation, sets "." again. A settings
// change announcement later gives it the regional value once more.
char16_t DecimalMark() noexcept;
void SetDecimalMark(char16_t mark) noexcept;

}  // namespace core
