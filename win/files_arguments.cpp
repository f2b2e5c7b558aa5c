/*
 * Reads four resolution texts from a command line, replacing either all the starting texts or
 * none.
 */
#include "win/files_arguments.h"

#include <shellapi.h>

#include <array>

#include "core/window_model.h"
#include "win/handles.h"

namespace win {

ResolutionTexts ResolutionsOfCommandLine(const wchar_t* command_line) {
  int count = 0;
  wchar_t** arguments = CommandLineToArgvW(command_line, &count);
  // The pointers and their strings share one block, so a single LocalFree releases both.
  const OwnedLocalMemory owned_arguments(arguments);
  ResolutionTexts resolutions{std::u16string(core::DefOf(core::Field::ComboBox2).initial_text),
                              std::u16string(core::DefOf(core::Field::ComboBox4).initial_text),
                              std::u16string(core::DefOf(core::Field::ComboBox3).initial_text),
                              std::u16string(core::DefOf(core::Field::ComboBox5).initial_text)};
  // The program's name counts as the first argument, so four resolutions make 5; any other count
  // keeps the starting texts.
  if (arguments != nullptr && count == 5) {
    std::array<std::u16string*, 4> texts{&resolutions.from_width, &resolutions.from_height, &resolutions.to_width,
                                         &resolutions.to_height};
    for (std::size_t i = 0; i < texts.size(); ++i) *texts[i] = reinterpret_cast<const char16_t*>(arguments[i + 1]);
  }
  return resolutions;
}

}  // namespace win
