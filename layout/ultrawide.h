#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "layout/output.h"
#include "layout/settings.h"
#include "layout/stock_pair.h"

// How a NAME_21.xml is made where the mod has a NAME_16.xml: modders make
// their ultrawide files from their 16:9 ones, keeping the 16:9 look. Each x
// and width follows the element's anchor by the factor of 16:9 against the
// target's shape (0.75 for 2560x1080), y and heights stay as in NAME_16.xml.
namespace layout {

// The shape the makers' NAME_16.xml files are carried on from, and a screen
// of that shape, which a NAME_16.xml is seen on before it is carried.
inline constexpr core::Number kWideAspect = 16.0L / 9.0L;
inline constexpr Resolution kWideScreen{1920, 1080};

// The settings that carry a file made for 16:9, on the canvas of
// `settings.from`, to the shape of `settings.to`: the kind x(y) to a screen
// as high as the canvas whose factor against it is the one of 16:9 against
// the target, with exact factors (the ratio is the shapes', not one a user
// typed); the rest as the settings say.
Settings CarrySettings(const Settings& settings);

// The mod's own NAME.xml and NAME_16.xml as the pair the carry learns each
// element's anchor from.
StockMatch CarryPair(std::string base, std::string wide);

// Whether a run under `rule` makes NAME_21.xml files, each from the
// NAME_16.xml beside its source where there is one: beside the sources or
// in a folder, not in place.
bool CarriesFromWide(const OutputRule& rule);

// The file the engine loads by itself on the ultrawide screen where the
// NAME_21.xml of `source` (whose bytes are `source_bytes`) is missing, when
// it holds `output` byte for byte: that NAME_21.xml need not be written.
std::optional<std::filesystem::path> LoadedAnyway(Engine engine, const std::filesystem::path& source,
                                                  std::string_view source_bytes, std::string_view output);

}  // namespace layout
