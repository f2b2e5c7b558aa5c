#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

namespace win {

// Texts kept as REG_SZ values of a key under HKEY_CURRENT_USER, the user's
// own settings; the key is made on the first write.
std::optional<std::u16string> ReadRegistryText(const wchar_t* key, std::u16string_view name);
void WriteRegistryText(const wchar_t* key, std::u16string_view name, std::u16string_view text);

}  // namespace win
