#pragma once

#include <cstdio>
#include <cstdlib>

// A failed property is a crash to libFuzzer: it saves the input as a reproducer.
// Unlike assert(), it stays active in every build type.
#define FUZZ_CHECK(condition)                                                   \
  do {                                                                          \
    if (!(condition)) {                                                         \
      std::fprintf(stderr, "%s:%d: property failed: %s\n", __FILE__, __LINE__, \
                   #condition);                                                 \
      std::abort();                                                             \
    }                                                                           \
  } while (false)
