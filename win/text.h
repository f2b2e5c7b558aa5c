#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace win {

// Windows' wide characters are UTF-16 units, the same as the core's char16_t.
static_assert(sizeof(wchar_t) == sizeof(char16_t));

inline const wchar_t* Wide(const std::u16string& text) { return reinterpret_cast<const wchar_t*>(text.c_str()); }

// What a window keeps of a text: it ends at the first null character.
inline std::u16string_view UpToNull(std::u16string_view text) { return text.substr(0, text.find(u'\0')); }

// A window's whole text, of any length.
std::u16string WindowText(HWND window);
void SetControlText(HWND window, std::u16string_view text);

// UTF-8 (the messages of the core's errors) to UTF-16; invalid bytes become U+FFFD.
std::u16string FromUtf8(std::string_view text);
// UTF-16 to UTF-8; unpaired surrogates become U+FFFD.
std::string ToUtf8(std::u16string_view text);

}  // namespace win
