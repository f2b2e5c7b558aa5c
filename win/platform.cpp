#include "win/platform.h"

#include <shellapi.h>

#include "shell/error_box.h"
#include "win/text.h"

namespace win {

void ShowErrorBox(HWND owner, std::u16string_view text) {
  const std::u16string caption = shell::ApplicationTitle(ProgramPath());
  const std::u16string message(text);
  MessageBoxW(owner, Wide(message), Wide(caption), MB_OK | MB_ICONSTOP);
}

void OpenWebAddress(HWND owner, std::u16string_view address) {
  // The shell library is loaded when a page is first opened, and stays: as an
  // import, it and the libraries it needs would be loaded and started before
  // the window shows.
  const auto shell_execute = reinterpret_cast<decltype(&ShellExecuteW)>(
      reinterpret_cast<void*>(GetProcAddress(LoadLibraryW(L"shell32.dll"), "ShellExecuteW")));
  if (shell_execute == nullptr) return;
  const std::u16string file(address);
  shell_execute(owner, L"open", Wide(file), nullptr, nullptr, SW_SHOW);
}

char16_t RegionalDecimalMark() {
  // LOCALE_SDECIMAL holds at most three characters and the terminating zero.
  wchar_t separator[4] = {};
  const int length = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, separator, 4);
  if (length < 2) return u'.';  // failed, or only the terminating zero
  return static_cast<char16_t>(separator[0]);
}

void KeepOnTop(HWND window, bool on) {
  // Position and size are kept (SWP_NOMOVE | SWP_NOSIZE), so the coordinates
  // mean nothing. The result is not examined.
  SetWindowPos(window, on ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

std::u16string ProgramPath() {
  std::u16string path(MAX_PATH, u'\0');
  for (;;) {
    const DWORD size = static_cast<DWORD>(path.size());
    const DWORD length = GetModuleFileNameW(nullptr, reinterpret_cast<wchar_t*>(path.data()), size);
    if (length < size) {
      path.resize(length);
      return path;
    }
    path.resize(path.size() * 2);  // cut off: try a larger buffer
  }
}

}  // namespace win
