/*
 * Implements SystemFile and the folder listing with POSIX calls. ToRead and NewToWrite open a
 * descriptor and keep the path beside it, so that a later failure can name the file. Whoever
 * closes or moves the descriptor leaves kNone behind, which keeps the destructor from closing it
 * again. Close reports a failure, while Abandon and the destructor drop it.
 */
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <utility>

#include "layout/system_file.h"

namespace layout {
namespace fs = std::filesystem;
namespace {

// Reads errno as the failed call left it, so no other call that may set errno can come between the
// two.
[[noreturn]] void FailWithErrno(const char* what, const fs::path& path) {
  throw fs::filesystem_error(what, path, std::error_code(errno, std::generic_category()));
}

int Descriptor(std::intptr_t handle) { return static_cast<int>(handle); }

}  // namespace

SystemFile SystemFile::ToRead(const fs::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) FailWithErrno("cannot open", path);
  return SystemFile(fd, path);
}

std::optional<SystemFile> SystemFile::NewToWrite(const fs::path& path) {
  // O_EXCL with O_CREAT makes the check and the creation one step: of two callers after the same
  // name, one gets the file and the other EEXIST. The mode 0666 is narrowed by the umask.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd >= 0) return SystemFile(fd, path);
  if (errno == EEXIST) return std::nullopt;
  FailWithErrno("cannot write", path);
}

SystemFile::SystemFile(SystemFile&& other) noexcept
    : handle_(std::exchange(other.handle_, kNone)), path_(std::move(other.path_)) {}

SystemFile& SystemFile::operator=(SystemFile&& other) noexcept {
  if (this != &other) {
    // The descriptor held so far is closed first, as its number would be lost with the assignment.
    if (handle_ != kNone) ::close(Descriptor(handle_));
    handle_ = std::exchange(other.handle_, kNone);
    path_ = std::move(other.path_);
  }
  return *this;
}

SystemFile::~SystemFile() {
  if (handle_ != kNone) ::close(Descriptor(handle_));
}

void SystemFile::Fail(const char* what) const { FailWithErrno(what, path_); }

std::uintmax_t SystemFile::Size() const {
  struct stat status {};
  if (::fstat(Descriptor(handle_), &status) != 0) Fail("cannot read");
  return static_cast<std::uintmax_t>(status.st_size);
}

std::size_t SystemFile::Read(char* into, std::size_t size) {
  std::size_t done = 0;
  // One read may give less than asked, so it goes on until the buffer is full or a read gives 0,
  // the end of the file: 10 asked of a 4-byte file return 4.
  while (done < size) {
    const ssize_t read = ::read(Descriptor(handle_), into + done, size - done);
    if (read == 0) break;
    if (read < 0) {
      // A signal came before any byte was read, so the same call can be made again.
      if (errno == EINTR) continue;
      Fail("cannot read");
    }
    done += static_cast<std::size_t>(read);
  }
  return done;
}

void SystemFile::Write(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(Descriptor(handle_), bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      Fail("cannot write");
    }
    // A write may take only part of the bytes; the next round goes on with the rest.
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

void SystemFile::Close() {
  // Given up before the call, so that after a failure the destructor does not close a number that
  // may by then belong to another file.
  const int fd = Descriptor(std::exchange(handle_, kNone));
  if (::close(fd) != 0 && errno != EINTR) Fail("cannot write");
}

void SystemFile::Abandon() noexcept {
  if (handle_ != kNone) ::close(Descriptor(std::exchange(handle_, kNone)));
}

void ForEachEntry(const fs::path& folder, const std::function<void(fs::path&&, EntryKind)>& each) {
  // Owned, so the listing is closed also when `each` throws.
  const std::unique_ptr<DIR, int (*)(DIR*)> listing(::opendir(folder.c_str()), &::closedir);
  if (!listing) FailWithErrno("cannot list", folder);
  for (;;) {
    // readdir gives null both at the end and on an error, and only errno tells them apart, so it
    // is cleared before each call.
    errno = 0;
    const dirent* entry = ::readdir(listing.get());
    if (entry == nullptr) {
      if (errno != 0) FailWithErrno("cannot list", folder);
      return;
    }
    const std::string_view name = entry->d_name;
    if (name == "." || name == "..") continue;
    fs::path path = folder / name;
    EntryKind kind = entry->d_type == DT_DIR ? EntryKind::Folder : entry->d_type == DT_REG ? EntryKind::File
                                                                                            : EntryKind::Other;
    if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
      // The listing does not say: the file system is asked.
      std::error_code error;
      // Follows the link, so a link to a file counts as a File, and one that leads nowhere as
      // Other.
      const fs::file_status status = fs::status(path, error);
      const bool link = entry->d_type == DT_LNK || fs::is_symlink(fs::symlink_status(path, error));
      kind = fs::is_regular_file(status) ? EntryKind::File
             : fs::is_directory(status) && !link ? EntryKind::Folder
                                                 : EntryKind::Other;
    }
    each(std::move(path), kind);
  }
}

}  // namespace layout
