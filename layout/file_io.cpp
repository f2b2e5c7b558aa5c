#include "layout/file_io.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <system_error>
#include <utility>

#include "layout/system_file.h"

// Files are named by std::filesystem::path, which keeps names in the
// system's own form (UTF-16 on Windows): a Cyrillic folder name survives.
namespace layout {
namespace fs = std::filesystem;
namespace {

// The output's pieces are small (the text between two numbers, a number): a
// buffer of a few pages makes most files one write.
constexpr std::size_t kWriteBuffer = 8 * 1024;

// Where the system gave no reason: a plain input/output error.
[[noreturn]] void Fail(const std::string& what, const fs::path& path) {
  throw fs::filesystem_error(what, path, std::make_error_code(std::errc::io_error));
}

}  // namespace

bool IsXml(const fs::path& path) {
  fs::path::string_type extension = path.extension().native();
  std::transform(extension.begin(), extension.end(), extension.begin(), [](fs::path::value_type c) {
    return c >= 'A' && c <= 'Z' ? static_cast<fs::path::value_type>(c - 'A' + 'a') : c;
  });
  return extension == fs::path(".xml").native();
}

namespace {

// `path` with `tail` added to its name.
fs::path WithTail(const fs::path& path, const std::string& tail) {
  fs::path name = path.filename();
  name += tail;
  return path.parent_path() / name;
}

// A new file beside `path` under a name no file had: the name is taken by
// the same call that makes the file.
std::pair<fs::path, SystemFile> TemporaryBeside(const fs::path& path) {
  const fs::path hidden = path.parent_path() / (fs::path(".") += path.filename());
  for (int n = 0; n < 1000; ++n) {
    fs::path temporary = WithTail(hidden, ".tmp" + std::to_string(n));
    if (std::optional<SystemFile> file = SystemFile::NewToWrite(temporary))
      return {std::move(temporary), std::move(*file)};
  }
  Fail("cannot find a name for a temporary file", path);
}

// Gathers the pieces and hands the file a full buffer at a time: a piece
// then costs a copy rather than a system call.
class FileSink : public ByteSink {
 public:
  explicit FileSink(SystemFile& file) : file_(file), buffer_(std::make_unique<char[]>(kWriteBuffer)) {}
  void Put(std::string_view bytes) override {
    if (bytes.size() > kWriteBuffer - used_) {
      Flush();
      if (bytes.size() >= kWriteBuffer) return file_.Write(bytes);
    }
    std::memcpy(buffer_.get() + used_, bytes.data(), bytes.size());
    used_ += bytes.size();
  }
  void Flush() {
    file_.Write({buffer_.get(), used_});
    used_ = 0;
  }

 private:
  SystemFile& file_;
  std::unique_ptr<char[]> buffer_;
  std::size_t used_ = 0;
};

}  // namespace

std::string ReadWholeFile(const fs::path& path, std::uintmax_t largest) {
  SystemFile file = SystemFile::ToRead(path);
  const std::uintmax_t size = file.Size();
  if (size > largest)
    throw fs::filesystem_error("too large to read", path, std::make_error_code(std::errc::file_too_large));
  // A byte more than its size is asked for: a file that grew or shrank
  // while it was read is not taken in part.
  std::string bytes(static_cast<std::size_t>(size) + 1, '\0');
  if (file.Read(bytes.data(), bytes.size()) != size) Fail("cannot read", path);
  bytes.resize(static_cast<std::size_t>(size));
  return bytes;
}

void WriteAtomically(const fs::path& path, const std::function<void(ByteSink&)>& write) {
  auto [temporary, file] = TemporaryBeside(path);
  try {
    FileSink sink(file);
    write(sink);
    sink.Flush();
    file.Close();
  } catch (...) {
    file.Abandon();
    std::error_code ignored;
    fs::remove(temporary, ignored);
    throw;
  }
  std::error_code error;
  fs::rename(temporary, path, error);
  if (error) {
    std::error_code ignored;
    fs::remove(temporary, ignored);
    throw fs::filesystem_error("cannot replace", temporary, path, error);
  }
}

void WriteAtomically(const fs::path& path, std::string_view bytes) {
  WriteAtomically(path, [bytes](ByteSink& sink) { sink.Put(bytes); });
}

bool IsTemporaryFileOf(const fs::path& file, const fs::path& target) {
  const fs::path::string_type prefix = (fs::path(".") += target.filename()).native() + fs::path(".tmp").native();
  const fs::path::string_type name = file.filename().native();
  if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return false;
  return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                     [](fs::path::value_type c) { return c >= '0' && c <= '9'; });
}

fs::path NextBackupName(const fs::path& path) {
  const fs::path base = path.parent_path() / path.stem();
  for (int n = 0;; ++n) {
    fs::path backup = WithTail(base, n == 0 ? ".bak" : ".bak." + std::to_string(n));
    std::error_code error;
    if (!fs::exists(fs::symlink_status(backup, error))) return backup;
  }
}

fs::path KeepBackup(const fs::path& path) {
  const fs::path base = path.parent_path() / path.stem();
  for (int n = 0;; ++n) {
    const fs::path backup = WithTail(base, n == 0 ? ".bak" : ".bak." + std::to_string(n));
    if (fs::exists(fs::symlink_status(backup))) continue;
    // A second name for the same bytes costs nothing; where the file system
    // has no such names, a copy. Both fail rather than replace a file.
    std::error_code error;
    fs::create_hard_link(path, backup, error);
    if (!error) return backup;
    if (error == std::errc::file_exists) continue;
    if (fs::copy_file(path, backup, fs::copy_options::none, error)) return backup;
    if (error != std::errc::file_exists) throw fs::filesystem_error("cannot keep a backup", path, backup, error);
  }
}

std::vector<fs::path> LayoutFilesUnder(const fs::path& folder, std::span<const std::string_view> suffixes) {
  // The stem is compared, not the name: "B_16.XML" is as adapted as "b_16.xml".
  std::vector<fs::path::string_type> adapted;
  for (const std::string_view suffix : suffixes)
    if (!suffix.empty()) adapted.push_back(fs::path(std::string(suffix)).native());
  std::vector<fs::path> files;
  const std::function<void(const fs::path&)> walk = [&](const fs::path& under) {
    ForEachEntry(under, [&](fs::path&& path, EntryKind kind) {
      if (kind == EntryKind::Folder) {
        if (path.filename() != "textures_descr") walk(path);
        return;
      }
      if (kind != EntryKind::File || !IsXml(path)) return;
      const fs::path::string_type stem = path.stem().native();
      if (std::any_of(adapted.begin(), adapted.end(), [&stem](const auto& suffix) { return stem.ends_with(suffix); }))
        return;
      files.push_back(std::move(path));
    });
  };
  walk(folder);
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace layout
