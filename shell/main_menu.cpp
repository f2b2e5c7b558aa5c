/*
 * Reads a menu caption's access key; an ampersand that ends the caption gives 0.
 */
#include "shell/main_menu.h"

namespace shell {

char16_t AccessKey(std::u16string_view caption) {
  const std::size_t mark = caption.find(u'&');
  if (mark == std::u16string_view::npos || mark + 1 >= caption.size()) return 0;
  return caption[mark + 1];
}

}  // namespace shell
