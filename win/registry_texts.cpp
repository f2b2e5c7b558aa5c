/*
 * Reads and writes single texts under HKEY_CURRENT_USER, in UTF-16 with sizes counted in bytes.
 */
#include "win/registry_texts.h"

#include "win/text.h"

namespace win {

std::optional<std::u16string> ReadRegistryText(const wchar_t* key, std::u16string_view name) {
  const std::u16string value(name);
  DWORD size = 0;
  if (RegGetValueW(HKEY_CURRENT_USER, key, Wide(value), RRF_RT_REG_SZ, nullptr, nullptr, &size) != ERROR_SUCCESS)
    return std::nullopt;
  std::u16string text(size / sizeof(char16_t), u'\0');
  // A value that has grown since its size was asked no longer fits, and the read gives none.
  if (RegGetValueW(HKEY_CURRENT_USER, key, Wide(value), RRF_RT_REG_SZ, nullptr, text.data(), &size) != ERROR_SUCCESS)
    return std::nullopt;
  // The size counts the closing null.
  text.resize(size / sizeof(char16_t));
  return std::u16string(UpToNull(text));
}

void WriteRegistryText(const wchar_t* key, std::u16string_view name, std::u16string_view text) {
  const std::u16string value(name);
  const std::u16string data(text);
  // The closing null is stored too: "abc" takes (3 + 1) * 2 = 8 bytes.
  RegSetKeyValueW(HKEY_CURRENT_USER, key, Wide(value), REG_SZ, data.c_str(),
                  static_cast<DWORD>((data.size() + 1) * sizeof(char16_t)));
}

}  // namespace win
