#pragma once

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>

#include "layout/file_io.h"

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
