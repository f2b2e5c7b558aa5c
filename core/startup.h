#pragma once

#include "core/window_model.h"

namespace core {

// The main window's creation handler: fills the four resolution lists in list
// order, sets the decimal mark to "." and runs the first calculation.
void FormCreate(WindowFields& fields);

}  // namespace core
