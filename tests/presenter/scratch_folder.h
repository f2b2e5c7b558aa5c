#pragma once

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "layout/file_io.h"
#include "layout/run.h"

// What a write killed half-way leaves in a folder: its note naming
// main_16.xml and sub/list_16.xml, the temporary files beside those (`left`),
// and files a cleanup must keep (`kept`): another file's temporary file, and
// names that only look like one.
struct InterruptedWrite {
  std::vector<std::filesystem::path> left, kept;
};
inline InterruptedWrite LeaveAnInterruptedWrite(const std::filesystem::path& folder) {
  layout::WriteAtomically(folder / layout::kWriteNoteName, "main_16.xml\nsub/list_16.xml\n");
  InterruptedWrite write{{folder / ".main_16.xml.tmp0", folder / "sub" / ".list_16.xml.tmp13"},
                         {folder / ".main.xml.tmp0", folder / "main_16.xml.tmp0", folder / ".main_16.xml.tmpx"}};
  for (const auto* paths : {&write.left, &write.kept})
    for (const std::filesystem::path& path : *paths) layout::WriteAtomically(path, "");
  return write;
}

// A copy of the fixture folder `ui` in a folder of its own, removed at the end
// of the test: tests write into it freely.
class ScratchFolder {
 public:
  ScratchFolder() {
    static std::atomic<int> serial{0};
    root_ = std::filesystem::temp_directory_path() /
            ("presenter-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()) + "-" +
             std::to_string(serial++));
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_);
    std::filesystem::copy(std::filesystem::path(PRESENTER_FIXTURES) / "ui", root_ / "ui",
                          std::filesystem::copy_options::recursive);
  }
  ~ScratchFolder() { std::filesystem::remove_all(root_); }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& root() const { return root_; }
  std::filesystem::path ui() const { return root_ / "ui"; }
  std::string Read(const std::filesystem::path& path) const { return layout::ReadWholeFile(path); }

 private:
  std::filesystem::path root_;
};
