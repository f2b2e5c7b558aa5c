#pragma once

#include <windows.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>

#include "presenter/window_description.h"

// The questions the layout-file window puts to the user through the
// system's boxes.
namespace win {

// Asks whether to write; the details are the write's plan.
using WriteConfirmer = std::function<bool(HWND owner, std::u16string_view details)>;
bool AskToConfirmWrite(HWND owner, std::u16string_view details);
// Asks for the path a question of the window describes; none when cancelled.
using PathAsker = std::function<std::optional<std::filesystem::path>(HWND owner, presenter::Question question,
                                                                     const std::filesystem::path& start)>;
std::optional<std::filesystem::path> AskWithDialog(HWND owner, presenter::Question question,
                                                   const std::filesystem::path& start);

}  // namespace win
