#pragma once

#include <string>
#include <string_view>

// How a layout file's bytes read as text, as the game's own tools show them:
// UTF-8 (with or without a byte-order mark) where the bytes are valid UTF-8,
// else windows-1251, the encoding of older Russian mods. Only what is shown
// is decoded; the bytes written never change.
namespace presenter {

enum class Encoding { Utf8, Windows1251 };

Encoding EncodingOf(std::string_view bytes);

// The bytes as UTF-8 text.
std::string ShownText(std::string_view bytes, Encoding encoding);

}  // namespace presenter
