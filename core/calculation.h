#pragma once

#include "core/conversion.h"
#include "core/window_model.h"

namespace core {

// Both raise FloatingPointOverflow (core/conversion.h) when a step overflows: the
// run stops there and fields written before it keep their new texts.

// The change handler of the five list fields: rewrites those of the four ratio
// fields whose inputs are valid non-zero numbers, then runs edit23_change.
void calc(WindowFields& fields, char16_t mark);

// Converts the source value into the eight results when the source value, the
// original width and height and the two shown factors are valid; otherwise
// writes nothing.
void edit23_change(WindowFields& fields, char16_t mark);

}  // namespace core
