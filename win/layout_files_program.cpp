#include "win/layout_files_program.h"

#include <stdexcept>
#include <string>

#include "win/handles.h"
#include "win/platform.h"
#include "win/text.h"

namespace win {
namespace {

// No valid resolution is longer; anything longer is passed empty, which keeps
// the command line far below its limit of 32,767 characters.
constexpr std::size_t kLongestPassedText = 256;

std::wstring_view WideView(const std::u16string& text) {
  return {reinterpret_cast<const wchar_t*>(text.data()), text.size()};
}

// One argument, quoted so that CommandLineToArgvW gives it back unchanged:
// backslashes are doubled only where a quote follows them.
void AppendQuoted(std::wstring& line, std::wstring_view argument) {
  line += L" \"";
  std::size_t backslashes = 0;
  for (const wchar_t c : argument) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    line.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
    backslashes = 0;
    line += c;
  }
  line.append(2 * backslashes, L'\\');
  line += L'"';
}

std::u16string Passed(const std::u16string& text) {
  return text.size() <= kLongestPassedText ? text : std::u16string();
}

std::u16string FolderOf(std::u16string path) {
  const std::size_t slash = path.find_last_of(u"\\/");
  path.resize(slash == std::u16string::npos ? 0 : slash + 1);
  return path;
}

// The system's own words for an error code, without the line break it ends with.
std::string SystemMessage(DWORD code) {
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
  if (IsIconic(window)) ShowWindow(window, SW_RESTORE);
  SetForegroundWindow(window);
}

std::wstring LayoutFilesCommandLine(std::wstring_view program, const ResolutionTexts& resolutions) {
  // The program's path is split off by other rules (up to the closing quote);
  // a Windows path holds no quote.
  std::wstring line = L"\"";
  line += program;
  line += L'"';
  for (const std::u16string* text :
       {&resolutions.from_width, &resolutions.from_height, &resolutions.to_width, &resolutions.to_height})
    AppendQuoted(line, WideView(Passed(*text)));
  return line;
}

void OpenLayoutFiles(std::u16string_view program, const ResolutionTexts& resolutions) {
  if (const HWND running = FindWindowW(kLayoutWindowClass, nullptr)) {
    BringForward(running);
    return;
  }
  const std::u16string path(program);
  std::wstring command_line = LayoutFilesCommandLine(WideView(path), resolutions);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(Wide(path), command_line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                      &process))
    throw std::runtime_error(ToUtf8(path) + ": " + SystemMessage(GetLastError()));
  // The new window may come to the front: it answers the user's own command.
  AllowSetForegroundWindow(process.dwProcessId);
  const OwnedKernelHandle thread(process.hThread);
  const OwnedKernelHandle started(process.hProcess);
}

void OpenLayoutFilesProgram(HWND /*owner*/, const ResolutionTexts& resolutions) {
  OpenLayoutFiles(FolderOf(ProgramPath()) + reinterpret_cast<const char16_t*>(kLayoutFilesProgram), resolutions);
}

}  // namespace win
