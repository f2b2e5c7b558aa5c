#pragma once

#include <span>
#include <string_view>

#include "layout/result.h"

namespace layout {

// The check made before anything is written: with every changed number masked
// in both, the input and the output are the same bytes. The masks are found
// in each text on its own (the run of number characters at a changed value's
// place), so a misplaced or overlong edit shows as a difference.
bool SameOutsideChangedNumbers(std::string_view input, std::string_view output, std::span<const Value> values);

}  // namespace layout
