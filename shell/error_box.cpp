/*
 * Prepares the error box's text and caption by string work alone, without consulting the file
 * system.
 */
#include "shell/error_box.h"

namespace shell {

std::u16string ErrorBoxText(std::u16string_view error_message) {
  std::u16string text(error_message);
  if (!text.empty() && text.back() > u'.') text += u'.';
  return text;
}

std::u16string ApplicationTitle(std::u16string_view program_path) {
  const std::size_t slash = program_path.find_last_of(u"\\/");
  std::u16string_view name = slash == std::u16string_view::npos ? program_path : program_path.substr(slash + 1);
  const std::size_t dot = name.rfind(u'.');
  // A dot in first place is kept, so ".tools" stays whole instead of becoming empty.
  if (dot != std::u16string_view::npos && dot != 0) name = name.substr(0, dot);
  return std::u16string(name);
}

}  // namespace shell
