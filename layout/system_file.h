#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>

// The few file operations the engine makes for every file of a folder, by
// the system's own calls: a file opened once and its size asked of the open
// file rather than of its name again, a new file made only where none is
// (one call that both takes the name and opens it), and a folder's entries
// with their kinds as the listing gives them. Through std::filesystem each
// is a lookup of the name per question, and under wine every lookup of a
// name that does not exist reads its whole folder. Errors are
// std::filesystem::filesystem_error naming the path, with the system's
// reason as a std::errc where there is one.
namespace layout {

class SystemFile {
 public:
  // An existing file, to read.
  static SystemFile ToRead(const std::filesystem::path& path);
  // A new file, to write; none when something of that name exists.
  static std::optional<SystemFile> NewToWrite(const std::filesystem::path& path);

  SystemFile(SystemFile&& other) noexcept;
  SystemFile& operator=(SystemFile&& other) noexcept;
  SystemFile(const SystemFile&) = delete;
  SystemFile& operator=(const SystemFile&) = delete;
  ~SystemFile();

  std::uintmax_t Size() const;
  // Reads until `size` bytes are read or the file ends; gives the number read.
  std::size_t Read(char* into, std::size_t size);
  void Write(std::string_view bytes);
  // Closes a written file: a full disk may show only here.
  void Close();
  // Closes a file given up on, without a word: Windows removes no file
  // that is open.
  void Abandon() noexcept;

 private:
  // A file descriptor, or a Windows handle; -1 for none on both.
  using Handle = std::intptr_t;
  static constexpr Handle kNone = -1;
  SystemFile(Handle handle, const std::filesystem::path& path) : handle_(handle), path_(path) {}
  [[noreturn]] void Fail(const char* what) const;

  Handle handle_ = kNone;
  std::filesystem::path path_;  // for errors
};

enum class EntryKind : std::uint8_t { Folder, File, Other };

// Each entry of a folder but "." and "..", in the listing's order, with its
// kind: a link counts as what it leads to, except that a link to a folder is
// Other, so that a walk does not follow it.
void ForEachEntry(const std::filesystem::path& folder,
                  const std::function<void(std::filesystem::path&& entry, EntryKind kind)>& each);

}  // namespace layout
