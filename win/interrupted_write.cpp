/*
 * Keeps a registry note of the files a write is about to replace, so that a later run can clean up
 * after a write that never finished. Begin stores the paths as one multi-string and End deletes
 * the value. RemoveWhatWasLeft reads the paths back, searches each target's folder for matching
 * temporary names, removes those files and then calls End. Begin has to come before the first
 * temporary file is made, and End after the last one is gone.
 */
#include "win/interrupted_write.h"

#include <algorithm>
#include <string>
#include <system_error>

#include "win/handles.h"

namespace win {
namespace {

constexpr wchar_t kValue[] = L"writing";

// The targets as one REG_MULTI_SZ: each path closed by a null, and one more.
std::wstring Joined(const std::vector<std::filesystem::path>& paths) {
  std::wstring joined;
  for (const std::filesystem::path& path : paths) {
    joined += path.wstring();
    joined += L'\0';
  }
  // For a and b this gives a, null, b, null, null: five characters. An empty list gives a lone
  // null, which Split reads as no paths.
  joined += L'\0';
  return joined;
}

std::vector<std::filesystem::path> Split(const std::wstring& joined) {
  std::vector<std::filesystem::path> paths;
  std::size_t start = 0;
  while (start < joined.size()) {
    const std::size_t end = joined.find(L'\0', start);
    // An empty string marks the end of the list, so an empty path would hide those after it.
    if (end == start || end == std::wstring::npos) break;
    paths.emplace_back(joined.substr(start, end - start));
    start = end + 1;
  }
  return paths;
}

}  // namespace

bool IsTemporaryFileOf(const std::filesystem::path& file, const std::filesystem::path& target) {
  const std::wstring prefix = L"." + target.filename().wstring() + L".tmp";
  const std::wstring name = file.filename().wstring();
  // At least one character must follow the prefix, because all_of is true for an empty range. For
  // a.txt, ".a.txt.tmp12" matches but ".a.txt.tmp" and ".a.txt.tmp1x" do not.
  if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return false;
  return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                     [](wchar_t c) { return c >= L'0' && c <= L'9'; });
}

void WriteNote::Begin(const std::vector<std::filesystem::path>& targets) const {
  const std::wstring joined = Joined(targets);
  RegSetKeyValueW(HKEY_CURRENT_USER, key_, kValue, REG_MULTI_SZ, joined.data(),
                  static_cast<DWORD>(joined.size() * sizeof(wchar_t)));
}

void WriteNote::End() const {
  HKEY opened = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, key_, 0, KEY_SET_VALUE, &opened) != ERROR_SUCCESS) return;
  const OwnedRegistryKey key(opened);
  RegDeleteValueW(key.Get(), kValue);
}

std::vector<std::filesystem::path> WriteNote::RemoveWhatWasLeft() const {
  DWORD size = 0;
  // With no buffer the call only reports the size in bytes.
  if (RegGetValueW(HKEY_CURRENT_USER, key_, kValue, RRF_RT_REG_MULTI_SZ, nullptr, nullptr, &size) != ERROR_SUCCESS)
    return {};
  std::wstring joined(size / sizeof(wchar_t), L'\0');
  if (RegGetValueW(HKEY_CURRENT_USER, key_, kValue, RRF_RT_REG_MULTI_SZ, nullptr, joined.data(), &size) !=
      ERROR_SUCCESS)
    joined.clear();
  std::vector<std::filesystem::path> removed;
  for (const std::filesystem::path& target : Split(joined)) {
    std::error_code error;
    // An error in opening or reading a folder ends the search for this target only; the next
    // target is still tried.
    for (std::filesystem::directory_iterator entry(target.parent_path(), error), end; !error && entry != end;
         entry.increment(error)) {
      if (!IsTemporaryFileOf(entry->path(), target)) continue;
      std::error_code removing;
      // False also when the file was already gone, so the result lists only files removed here.
      if (std::filesystem::remove(entry->path(), removing)) removed.push_back(entry->path());
    }
  }
  End();
  return removed;
}

}  // namespace win
