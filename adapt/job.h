#pragma once

#include <ostream>

#include "adapt/options.h"

namespace adapt {

// Exit codes: all done and clean, done with warnings, any error.
inline constexpr int kClean = 0;
inline constexpr int kWarnings = 1;
inline constexpr int kErrors = 2;

// Adapts every file the options name and writes the results where they say.
// A refused or unreadable file is reported and the others go on.
int Run(const Options& options, std::ostream& out, std::ostream& err);

}  // namespace adapt
