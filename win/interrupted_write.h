#pragma once

#include <windows.h>

#include <filesystem>
#include <vector>

namespace win {

// A write of layout files noted under the user's key while it runs: each file
// is written to a temporary file beside its target and renamed over it, so a
// write killed half-way leaves temporary files behind, and its note. The next
// start finds the note and removes what the write left.
class WriteNote {
 public:
  // The note is a value of this key under HKEY_CURRENT_USER.
  explicit WriteNote(const wchar_t* key) : key_(key) {}

  // Notes the targets of a write about to start.
  void Begin(const std::vector<std::filesystem::path>& targets) const;
  // The write has ended, whole or not: nothing is left to find.
  void End() const;

  // After a write that did not end: removes the temporary files beside its
  // targets and the note, and gives the files removed. Nothing when the last
  // write ended.
  std::vector<std::filesystem::path> RemoveWhatWasLeft() const;

 private:
  const wchar_t* key_;
};

// Whether a file's name is that of a temporary file the engine writes beside
// `target` before renaming it (".NAME.tmpN", N a number).
bool IsTemporaryFileOf(const std::filesystem::path& file, const std::filesystem::path& target);

}  // namespace win
