/*
 * Runs the system's open or save dialog and returns the chosen file system path. AskForPath sets
 * title, options and filter, has StartAt choose the opening folder, and only then shows the
 * dialog, which blocks until the user is done.
 */
#include "win/file_dialog.h"

#include <shobjidl.h>

#include <memory>
#include <system_error>

#include "win/handles.h"
#include "win/text.h"

namespace win {
namespace {

// Opens where the request starts: in the folder itself, or beside the file
// with its name suggested.
void StartAt(IFileDialog& dialog, const PathRequest& request) {
  if (request.start.empty()) return;
  std::error_code error;
  // With the error code a missing path does not throw; it counts as a file, so its parent folder
  // opens and its name is suggested.
  const bool folder = std::filesystem::is_directory(request.start, error);
  ComPtr<IShellItem> item;
  if (SUCCEEDED(SHCreateItemFromParsingName((folder ? request.start : request.start.parent_path()).c_str(), nullptr,
                                            IID_IShellItem, item.PutVoid())))
    dialog.SetFolder(item.Get());
  if (!folder && !request.folder) dialog.SetFileName(request.start.filename().c_str());
}

}  // namespace

std::optional<std::filesystem::path> AskForPath(HWND owner, const PathRequest& request) {
  ComPtr<IFileDialog> dialog;
  if (FAILED(CoCreateInstance(request.save ? CLSID_FileSaveDialog : CLSID_FileOpenDialog, nullptr, CLSCTX_INPROC_SERVER,
                              IID_IFileDialog, dialog.PutVoid())))
    return std::nullopt;
  dialog->SetTitle(Wide(request.title));
  FILEOPENDIALOGOPTIONS options = 0;
  // The dialog's default options are read first so that the new flags add to them.
  dialog->GetOptions(&options);
  options |= FOS_FORCEFILESYSTEM;
  if (request.folder) options |= FOS_PICKFOLDERS;
  if (request.save) options |= FOS_OVERWRITEPROMPT;
  dialog->SetOptions(options);
  if (!request.folder && !request.pattern.empty()) {
    const COMDLG_FILTERSPEC filter{Wide(request.filter_name), Wide(request.pattern)};
    dialog->SetFileTypes(1, &filter);
    // "*.xml": a name typed without its extension gets it.
    const std::u16string extension = request.pattern.substr(request.pattern.find_last_of(u'.') + 1);
    // "*.xml" gives "xml", as the dialog expects the extension without its dot.
    dialog->SetDefaultExtension(Wide(extension));
  }
  StartAt(*dialog.Get(), request);
  ComPtr<IShellItem> item;
  // Cancelling also comes back from Show as a failure code.
  if (FAILED(dialog->Show(owner)) || FAILED(dialog->GetResult(item.Put()))) return std::nullopt;
  wchar_t* path = nullptr;
  if (FAILED(item->GetDisplayName(SIGDN_FILESYSPATH, &path))) return std::nullopt;
  // The shell allocated the string, so it must be freed with CoTaskMemFree, after the returned
  // path has copied it.
  const std::unique_ptr<wchar_t, decltype(&CoTaskMemFree)> owned(path, &CoTaskMemFree);
  return std::filesystem::path(path);
}

}  // namespace win
