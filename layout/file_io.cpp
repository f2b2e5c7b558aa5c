#include "layout/file_io.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <system_error>

namespace layout {
namespace fs = std::filesystem;
namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

[[noreturn]] void Fail(const std::string& what, const fs::path& path) {
  throw fs::filesystem_error(what, path, std::error_code(errno, std::generic_category()));
}

bool IsXml(const fs::path& path) {
  std::string extension = path.extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension == ".xml";
}

// A new file that no one else has: "x" fails when the name exists.
std::pair<fs::path, std::unique_ptr<std::FILE, FileCloser>> CreateTemporaryBeside(const fs::path& path) {
  for (int n = 0;; ++n) {
    fs::path temporary = path;
    std::string name(1, '.');
    name += path.filename().string();
    name += ".tmp";
    name += std::to_string(n);
    temporary.replace_filename(name);
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(temporary.string().c_str(), "wbx"));
    if (file) return {temporary, std::move(file)};
    if (errno != EEXIST || n == 1000) Fail("cannot create a temporary file", temporary);
  }
}

}  // namespace

std::string ReadWholeFile(const fs::path& path) {
  // Unbuffered: the bytes go straight into the string.
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.string().c_str(), "rb"));
  if (!file) Fail("cannot open", path);
  std::setvbuf(file.get(), nullptr, _IONBF, 0);
  std::string bytes;
  std::error_code error;
  const std::uintmax_t size = fs::file_size(path, error);
  if (error) throw fs::filesystem_error("cannot read", path, error);
  bytes.resize(static_cast<std::size_t>(size));
  if (std::fread(bytes.data(), 1, bytes.size(), file.get()) != bytes.size() || std::fgetc(file.get()) != EOF)
    Fail("cannot read", path);
  return bytes;
}

class FileSink : public ByteSink {
 public:
  explicit FileSink(std::FILE* file) : file_(file) {}
  void Put(std::string_view bytes) override {
    if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) failed = true;
  }
  bool failed = false;

 private:
  std::FILE* file_;
};

void WriteAtomically(const fs::path& path, const std::function<void(ByteSink&)>& write) {
  auto [temporary, file] = CreateTemporaryBeside(path);
  // The bytes come in small pieces (the text between two numbers, a number):
  // a buffer of a few pages makes most files one write.
  std::setvbuf(file.get(), nullptr, _IOFBF, 16 * 1024);
  FileSink sink(file.get());
  write(sink);
  const bool closed = std::fclose(file.release()) == 0;
  if (sink.failed || !closed) {
    std::error_code ignored;
    fs::remove(temporary, ignored);
    Fail("cannot write", temporary);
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

fs::path KeepBackup(const fs::path& path) {
  const std::string base = path.stem().string() + ".bak";
  for (int n = 0;; ++n) {
    fs::path backup = path;
    backup.replace_filename(n == 0 ? base : base + "." + std::to_string(n));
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

std::vector<fs::path> LayoutFilesUnder(const fs::path& folder, std::string_view suffix) {
  const std::string outputs = std::string(suffix) + ".xml";
  std::vector<fs::path> files;
  for (auto it = fs::recursive_directory_iterator(folder); it != fs::recursive_directory_iterator(); ++it) {
    const fs::path& path = it->path();
    if (it->is_directory()) {
      if (path.filename() == "textures_descr") it.disable_recursion_pending();
      continue;
    }
    if (!it->is_regular_file() || !IsXml(path)) continue;
    if (!suffix.empty() && path.filename().string().ends_with(outputs)) continue;
    files.push_back(path);
  }
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace layout
