#pragma once

namespace win {

// Every visible digit is computed in the x87 80-bit format, so the FPU must
// round to the full 64-bit significand, to nearest. Windows may start a
// process with 53-bit precision; the program sets the control word itself.
// Returns whether the FPU now computes that way (read back and tried out).
bool SetExtendedPrecision() noexcept;

// Whether the control word holds 64-bit precision and rounding to nearest, and
// an addition that needs more than 53 bits keeps them.
bool HasExtendedPrecision() noexcept;

}  // namespace win
