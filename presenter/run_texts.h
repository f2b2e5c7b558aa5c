#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "layout/run.h"
#include "layout/settings.h"

// The window's Russian words for what a run decides: why a file is not
// adapted or not written, and what a run warns of.
namespace presenter {

// Why a file is not written, in a folder that holds files an earlier write made.
inline constexpr std::string_view kHeldBack =
    "не записывается: в папке есть файлы, уже адаптированные этой программой (см. .coordcalc-adapt.record)";

std::string RefusalText(const layout::Refused& refused, const std::filesystem::path& file);
std::string WarningText(const layout::Warned& warned, const layout::Settings& settings);
// What the game's folder to learn from holds, beside it: «57 пар», «57 пар в
// gamedata/configs/ui», «нет пар ИМЯ.xml и ИМЯ_16.xml», «папки нет».
std::string StockFoundText(const layout::StockCheck& check, const std::filesystem::path& given);
// Every warning, each after "; ", for the end of a status line (one line
// high in either window); empty for none.
std::string WarningsAfter(std::span<const layout::Warned> warnings, const layout::Settings& settings);

}  // namespace presenter
