#pragma once

#include "core/window_model.h"

namespace core {

// The Remember command: the source value's text joins the end of its own list,
// exactly as typed, when it is a valid non-zero number that the list does not
// already hold (letter case ignored). No calculation runs.
void RememberSourceValue(WindowFields& fields, char16_t mark);

}  // namespace core
