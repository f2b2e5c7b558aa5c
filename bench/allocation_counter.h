#pragma once

#include <cstddef>

// Heap allocations made by this process so far (the benchmark executable
// replaces the global operator new to count them).
std::size_t AllocationCount();
