#pragma once

#include <stdexcept>

#include "core/window_model.h"

namespace core {

// An arithmetic result beyond the range it is held in: an 80-bit quotient or
// product, or a screen centre beyond the 32-bit float range. The run stops at
// the operation that overflowed; fields written before it keep their new texts.
class FloatingPointOverflow : public std::runtime_error {
 public:
  FloatingPointOverflow() : std::runtime_error("Floating point overflow") {}
};

// The change handler of the five list fields: rewrites those of the four ratio
// fields whose inputs are valid non-zero numbers, then runs edit23_change.
void calc(WindowFields& fields, char16_t mark);

// Converts the source value into the eight results when the source value, the
// original width and height and the two shown factors are valid; otherwise
// writes nothing.
void edit23_change(WindowFields& fields, char16_t mark);

}  // namespace core
