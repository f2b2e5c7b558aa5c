#pragma once

#include <string>
#include <string_view>

namespace core {

// UTF-16 to UTF-8, for error messages. An unpaired surrogate becomes U+FFFD.
std::string ToUtf8(std::u16string_view text);

}  // namespace core
