#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <string_view>

// What the windows take from the host system beyond drawing their controls.
namespace win {

// Shows the text of an error that ended an event handler, owned by a window.
// The program's is a message box; tests give one that records.
using ErrorPresenter = std::function<void(HWND owner, std::u16string_view text)>;
// Hands a web address to the system's handler for it; tests record instead.
using WebAddressOpener = std::function<void(HWND owner, std::u16string_view address)>;
// The first character of the user's regional decimal separator, read now.
using RegionalMarkReader = std::function<char16_t()>;

// A modal box with the stop icon and one OK button, captioned with the program
// file's name; returns when the user closes it.
void ShowErrorBox(HWND owner, std::u16string_view text);

// ShellExecuteW "open", no parameters or folder, SW_SHOW; the result is not
// examined. The shell library is loaded on the first call.
void OpenWebAddress(HWND owner, std::u16string_view address);

// GetLocaleInfoEx for the user's default locale; "." when it gives nothing.
char16_t RegionalDecimalMark();

// SetWindowPos with HWND_TOPMOST or HWND_NOTOPMOST, keeping place and size.
void KeepOnTop(HWND window, bool on);

// The program file's full path.
std::u16string ProgramPath();

}  // namespace win
