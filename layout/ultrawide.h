#pragma once

#include <string>

#include "layout/settings.h"
#include "layout/stock_pair.h"

// How a NAME_21.xml is made where the mod has a NAME_16.xml: modders make
// their ultrawide files from their 16:9 ones, keeping the 16:9 look. Each x
// and width follows the element's anchor by the factor of 16:9 against the
// target's shape (0.75 for 2560x1080), y and heights stay as in NAME_16.xml.
namespace layout {

// The shape the makers' NAME_16.xml files are carried on from.
inline constexpr core::Number kWideAspect = 16.0L / 9.0L;

// The settings that carry a file made for 16:9, on the canvas of
// `settings.from`, to the shape of `settings.to`: the kind x(y) to a screen
// as high as the canvas whose factor against it is the one of 16:9 against
// the target, with exact factors (the ratio is the shapes', not one a user
// typed); the rest as the settings say.
Settings CarrySettings(const Settings& settings);

// The mod's own NAME.xml and NAME_16.xml as the pair the carry learns each
// element's anchor from.
StockMatch CarryPair(std::string base, std::string wide);

}  // namespace layout
