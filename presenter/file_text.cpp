#include "presenter/file_text.h"

#include <array>

#include "core/utf8.h"

namespace presenter {
namespace {

// The length of the UTF-8 sequence that starts at `at`, or 0 when it is not one.
std::size_t SequenceAt(std::string_view bytes, std::size_t at) {
  const auto lead = static_cast<unsigned char>(bytes[at]);
  std::size_t size;
  char32_t least;
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) size = 2, least = 0x80;
  else if ((lead & 0xF0) == 0xE0) size = 3, least = 0x800;
  else if ((lead & 0xF8) == 0xF0) size = 4, least = 0x10000;
  else return 0;
  if (at + size > bytes.size()) return 0;
  char32_t code = lead & (0x7F >> size);
  for (std::size_t i = 1; i < size; ++i) {
    const auto next = static_cast<unsigned char>(bytes[at + i]);
    if ((next & 0xC0) != 0x80) return 0;
    code = (code << 6) | (next & 0x3F);
  }
  // Overlong forms, surrogates and code points past Unicode are no text.
  if (code < least || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) return 0;
  return size;
}

// windows-1251 from 0x80 to 0xBF; 0xC0 to 0xFF are А to я in order. 0x98 is
// unassigned and shown as the replacement character.
constexpr std::array<char16_t, 64> kHighHalf = {
    u'\u0402', u'\u0403', u'\u201A', u'\u0453', u'\u201E', u'\u2026', u'\u2020', u'\u2021',
    u'\u20AC', u'\u2030', u'\u0409', u'\u2039', u'\u040A', u'\u040C', u'\u040B', u'\u040F',
    u'\u0452', u'\u2018', u'\u2019', u'\u201C', u'\u201D', u'\u2022', u'\u2013', u'\u2014',
    u'\uFFFD', u'\u2122', u'\u0459', u'\u203A', u'\u045A', u'\u045C', u'\u045B', u'\u045F',
    u'\u00A0', u'\u040E', u'\u045E', u'\u0408', u'\u00A4', u'\u0490', u'\u00A6', u'\u00A7',
    u'\u0401', u'\u00A9', u'\u0404', u'\u00AB', u'\u00AC', u'\u00AD', u'\u00AE', u'\u0407',
    u'\u00B0', u'\u00B1', u'\u0406', u'\u0456', u'\u0491', u'\u00B5', u'\u00B6', u'\u00B7',
    u'\u0451', u'\u2116', u'\u0454', u'\u00BB', u'\u0458', u'\u0405', u'\u0455', u'\u0457'};

}  // namespace

Encoding EncodingOf(std::string_view bytes) {
  for (std::size_t at = 0; at < bytes.size();) {
    const std::size_t size = SequenceAt(bytes, at);
    if (size == 0) return Encoding::Windows1251;
    at += size;
  }
  return Encoding::Utf8;
}

std::string ShownText(std::string_view bytes, Encoding encoding) {
  if (encoding == Encoding::Utf8) return std::string(bytes);
  std::u16string text;
  text.reserve(bytes.size());
  for (const char byte : bytes) {
    const auto b = static_cast<unsigned char>(byte);
    if (b < 0x80) text += static_cast<char16_t>(b);
    else if (b >= 0xC0) text += static_cast<char16_t>(u'\u0410' + (b - 0xC0));
    else text += kHighHalf[b - 0x80];
  }
  return core::ToUtf8(text);
}

}  // namespace presenter
