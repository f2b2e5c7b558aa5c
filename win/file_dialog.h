#pragma once

#include <windows.h>

#include <filesystem>
#include <optional>
#include <string>

namespace win {

// What the system's file dialog is asked for.
struct PathRequest {
  std::u16string title;
  bool folder = false;          // a folder, else a file
  bool save = false;            // a file to write: the dialog asks before one is replaced
  std::u16string filter_name;   // "Файлы разметки (*.xml)"; empty for a folder
  std::u16string pattern;       // "*.xml"
  std::filesystem::path start;  // a folder to open in, or a file to suggest
};

// The system's dialog (IFileOpenDialog, IFileSaveDialog); none when the user
// cancels or the dialog cannot be made. COM is to be initialised on the thread.
std::optional<std::filesystem::path> AskForPath(HWND owner, const PathRequest& request);

}  // namespace win
