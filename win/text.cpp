/*
 * Carries text between the program's strings and Windows, for windows and for UTF-8. Where the
 * size is not known beforehand, a first call measures and a second fills a string of that size.
 */
#include "win/text.h"

#include <algorithm>
#include <iterator>

namespace win {

std::u16string WindowText(HWND window) {
  // Most texts are short: one request fetches them whole. A text that fills
  // the buffer may be longer, and is fetched by its length.
  wchar_t short_text[64];
  const int copied_short = GetWindowTextW(window, short_text, static_cast<int>(std::size(short_text)));
  // The count leaves out the closing null: 63 units fill the buffer and may be a cut text, 62 or
  // fewer are the whole of it.
  if (copied_short < static_cast<int>(std::size(short_text)) - 1)
    return std::u16string(reinterpret_cast<const char16_t*>(short_text), static_cast<std::size_t>(std::max(copied_short, 0)));
  const int length = GetWindowTextLengthW(window);
  if (length <= 0) return {};
  std::u16string text(static_cast<std::size_t>(length) + 1, u'\0');
  const int copied = GetWindowTextW(window, reinterpret_cast<wchar_t*>(text.data()), length + 1);
  // The length reported can exceed the text's, so the count really copied decides.
  text.resize(static_cast<std::size_t>(copied > 0 ? copied : 0));
  return text;
}

void SetControlText(HWND window, std::u16string_view text) {
  // A view need not end in a null, which SetWindowTextW looks for; the copy adds one.
  const std::u16string terminated(text);
  SetWindowTextW(window, Wide(terminated));
}

std::u16string FromUtf8(std::string_view text) {
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  // Given an explicit size, neither call writes a closing null.
  const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0);
  std::u16string wide(static_cast<std::size_t>(length), u'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), size, reinterpret_cast<wchar_t*>(wide.data()), length);
  return wide;
}

std::string ToUtf8(std::u16string_view text) {
  if (text.empty()) return {};
  const auto* wide = reinterpret_cast<const wchar_t*>(text.data());
  const int size = static_cast<int>(text.size());
  const int length = WideCharToMultiByte(CP_UTF8, 0, wide, size, nullptr, 0, nullptr, nullptr);
  std::string bytes(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide, size, bytes.data(), length, nullptr, nullptr);
  return bytes;
}

}  // namespace win
