#pragma once

#include <string>
#include <string_view>

namespace shell {

// The text the error box shows: the error's message with a full stop appended
// when its last character sorts after ".", so "Floating point overflow" reads
// "Floating point overflow." and a message ending in "." or ")" stays as it is.
std::u16string ErrorBoxText(std::u16string_view error_message);

// The box's caption: the program file's name without its directory and its
// last extension ("C:\Tools\coordcalc.exe" gives "coordcalc").
std::u16string ApplicationTitle(std::u16string_view program_path);

// The message of an error that is no std::exception.
inline constexpr std::u16string_view kUnknownErrorMessage = u"Unknown error";

}  // namespace shell
