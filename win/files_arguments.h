#pragma once

#include "win/layout_files_program.h"

namespace win {

// The resolutions of a command line made by LayoutFilesCommandLine; the
// calculator's starting ones for a command line without four arguments.
ResolutionTexts ResolutionsOfCommandLine(const wchar_t* command_line);

}  // namespace win
