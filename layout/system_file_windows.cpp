/*
 * Implements SystemFile and the folder listing with Win32 calls. ToRead and NewToWrite open a
 * handle and keep it as an integer beside the path, which later errors name. A failed call leaves
 * its reason in GetLastError, which LastError turns into an error code for the exception thrown.
 * Closing or moving a handle leaves kNone behind, so the destructor does not close it twice; Close
 * reports a failure, Abandon and the destructor do not.
 */
#include <windows.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <utility>

#include "layout/system_file.h"

namespace layout {
namespace fs = std::filesystem;
namespace {

// The system's reason as the std::errc the engine and its front ends tell
// apart (a missing folder is made, a full disk is said in words), else as
// the system's own code.
std::error_code LastError() {
  const DWORD code = GetLastError();
  switch (code) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
      return std::make_error_code(std::errc::no_such_file_or_directory);
    case ERROR_ACCESS_DENIED: return std::make_error_code(std::errc::permission_denied);
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      return std::make_error_code(std::errc::device_or_resource_busy);
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
      return std::make_error_code(std::errc::file_exists);
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return std::make_error_code(std::errc::no_space_on_device);
    case ERROR_WRITE_PROTECT: return std::make_error_code(std::errc::read_only_file_system);
    case ERROR_FILENAME_EXCED_RANGE: return std::make_error_code(std::errc::filename_too_long);
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
      return std::make_error_code(std::errc::not_enough_memory);
    default: return {static_cast<int>(code), std::system_category()};
  }
}

// Must come straight after the failed call, before another one can replace the system's last
// error.
[[noreturn]] void FailWithLastError(const char* what, const fs::path& path) {
  throw fs::filesystem_error(what, path, LastError());
}

// Native and Kept undo each other. INVALID_HANDLE_VALUE is -1 as an integer, the same as kNone.
HANDLE Native(std::intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }
std::intptr_t Kept(HANDLE handle) { return reinterpret_cast<std::intptr_t>(handle); }

// Reads and writes go in pieces a DWORD can count.
constexpr std::size_t kLargestPiece = 1u << 30;

// A search handle is ended by FindClose; CloseHandle is not meant for it.
struct FindCloser {
  void operator()(HANDLE find) const { FindClose(find); }
};
using Listing = std::unique_ptr<void, FindCloser>;

}  // namespace

SystemFile SystemFile::ToRead(const fs::path& path) {
  // All three kinds of sharing are allowed, so that reading a file does not keep other programs
  // from writing, renaming or deleting it.
  const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                  nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (file == INVALID_HANDLE_VALUE) FailWithLastError("cannot open", path);
  return SystemFile(Kept(file), path);
}

std::optional<SystemFile> SystemFile::NewToWrite(const fs::path& path) {
  // CREATE_NEW fails where the name is taken, so check and creation are one step. Others may read
  // the file while it is written, but not write to it.
  const HANDLE file =
      CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file != INVALID_HANDLE_VALUE) return SystemFile(Kept(file), path);
  if (GetLastError() == ERROR_FILE_EXISTS || GetLastError() == ERROR_ALREADY_EXISTS) return std::nullopt;
  FailWithLastError("cannot write", path);
}

SystemFile::SystemFile(SystemFile&& other) noexcept
    : handle_(std::exchange(other.handle_, kNone)), path_(std::move(other.path_)) {}

SystemFile& SystemFile::operator=(SystemFile&& other) noexcept {
  if (this != &other) {
    // The handle held so far is closed first, or it would stay open with nothing left to refer to
    // it.
    if (handle_ != kNone) CloseHandle(Native(handle_));
    handle_ = std::exchange(other.handle_, kNone);
    path_ = std::move(other.path_);
  }
  return *this;
}

SystemFile::~SystemFile() {
  if (handle_ != kNone) CloseHandle(Native(handle_));
}

void SystemFile::Fail(const char* what) const { FailWithLastError(what, path_); }

std::uintmax_t SystemFile::Size() const {
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(Native(handle_), &size)) Fail("cannot read");
  return static_cast<std::uintmax_t>(size.QuadPart);
}

std::size_t SystemFile::Read(char* into, std::size_t size) {
  std::size_t done = 0;
  while (done < size) {
    DWORD read = 0;
    // Limited before the cast, since a DWORD has 32 bits: 5 GiB would wrap to 1 GiB. A read of 2.5
    // GiB goes as 1, 1 and 0.5.
    const auto piece = static_cast<DWORD>(std::min(size - done, kLargestPiece));
    if (!ReadFile(Native(handle_), into + done, piece, &read, nullptr)) Fail("cannot read");
    // Success with no bytes is the end of the file, so the count returned may be less than `size`.
    if (read == 0) break;
    done += read;
  }
  return done;
}

void SystemFile::Write(std::string_view bytes) {
  while (!bytes.empty()) {
    DWORD written = 0;
    const auto piece = static_cast<DWORD>(std::min(bytes.size(), kLargestPiece));
    if (!WriteFile(Native(handle_), bytes.data(), piece, &written, nullptr)) Fail("cannot write");
    // Goes on by what was really written, not by the piece asked for.
    bytes.remove_prefix(written);
  }
}

void SystemFile::Close() {
  // kNone is stored before the call, so the destructor does not try the handle again when Fail
  // throws.
  if (!CloseHandle(Native(std::exchange(handle_, kNone)))) Fail("cannot write");
}

void SystemFile::Abandon() noexcept {
  if (handle_ != kNone) CloseHandle(Native(std::exchange(handle_, kNone)));
}

void ForEachEntry(const fs::path& folder, const std::function<void(fs::path&&, EntryKind)>& each) {
  // The "*" asks for every name in the folder. FindExInfoBasic leaves out the short 8.3 names,
  // which are not used here, and the large fetch brings more entries with each query.
  WIN32_FIND_DATAW found{};
  const HANDLE first = FindFirstFileExW((folder / L"*").c_str(), FindExInfoBasic, &found, FindExSearchNameMatch,
                                        nullptr, FIND_FIRST_EX_LARGE_FETCH);
  // Checked before the handle goes to Listing: INVALID_HANDLE_VALUE is not null, so the unique_ptr
  // would pass it to FindClose.
  if (first == INVALID_HANDLE_VALUE) {
    if (GetLastError() == ERROR_FILE_NOT_FOUND) return;  // a drive's root with nothing on it
    FailWithLastError("cannot list", folder);
  }
  // From here on the search is closed on every way out, also when `each` throws.
  const Listing listing(first);
  do {
    const std::wstring_view name = found.cFileName;
    if (name == L"." || name == L"..") continue;
    const DWORD attributes = found.dwFileAttributes;
    // A link to a folder (a junction too) is a reparse point that is a folder.
    const bool folder_entry = (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    const bool link = (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
    // Only a folder is set apart for being a link; a link to a file falls through to File.
    const EntryKind kind = folder_entry ? (link ? EntryKind::Other : EntryKind::Folder)
                           : (attributes & FILE_ATTRIBUTE_DEVICE) != 0 ? EntryKind::Other
                                                                         : EntryKind::File;
    each(folder / name, kind);
  } while (FindNextFileW(listing.get(), &found));
  // FindNextFileW returns false at the end and on an error alike, and the last error tells which.
  // `each` runs before that call, so what it leaves there does not matter.
  if (GetLastError() != ERROR_NO_MORE_FILES) FailWithLastError("cannot list", folder);
}

}  // namespace layout
