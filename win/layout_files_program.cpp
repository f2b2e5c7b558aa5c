/*
 * Brings the layout-file window to the front if one exists, and otherwise starts its program. The
 * window is looked up by class first, so no second copy is started while one is showing. A failed
 * start reaches the caller as an exception carrying the path and the system's message.
 */
#include "win/layout_files_program.h"

#include <stdexcept>
#include <string>

#include "win/handles.h"
#include "win/platform.h"
#include "win/text.h"

namespace win {
namespace {

std::u16string FolderOf(std::u16string path) {
  const std::size_t slash = path.find_last_of(u"\\/");
  // Keeps the slash so that a file name can be appended; a path without one becomes empty.
  path.resize(slash == std::u16string::npos ? 0 : slash + 1);
  return path;
}

// The system's own words for an error code, without the line break it ends with.
std::string SystemMessage(DWORD code) {
  // The system allocates the buffer. If it has no message, the length is 0 and the text falls back
  // to "error" and the number.
  wchar_t* buffer = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0,
      reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  const OwnedLocalMemory owned(buffer);
  std::u16string text(reinterpret_cast<const char16_t*>(buffer), length);
  while (!text.empty() && (text.back() == u'\r' || text.back() == u'\n' || text.back() == u' ')) text.pop_back();
  return text.empty() ? "error " + std::to_string(code) : ToUtf8(text);
}

}  // namespace

void BringForward(HWND window) {
  // Only for a minimised window, since SW_RESTORE would also shrink a maximised one.
  if (IsIconic(window)) ShowWindow(window, SW_RESTORE);
  SetForegroundWindow(window);
}

void OpenLayoutFiles(std::u16string_view program) {
  if (const HWND running = FindWindowW(kLayoutWindowClass, nullptr)) {
    BringForward(running);
    return;
  }
  // A view need not end in a null, which the call below relies on.
  const std::u16string path(program);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(Wide(path), nullptr, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                      &process))
    throw std::runtime_error(ToUtf8(path) + ": " + SystemMessage(GetLastError()));
  // The new window may come to the front: it answers the user's own command.
  AllowSetForegroundWindow(process.dwProcessId);
  // Closing these handles does not end the started program.
  const OwnedKernelHandle thread(process.hThread);
  const OwnedKernelHandle started(process.hProcess);
}

void OpenLayoutFilesProgram(HWND /*owner*/) {
  OpenLayoutFiles(FolderOf(ProgramPath()) + reinterpret_cast<const char16_t*>(kLayoutFilesProgram));
}

}  // namespace win
