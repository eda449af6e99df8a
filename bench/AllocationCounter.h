#pragma once

#include <cstdint>

// Counts the program's heap allocations and frees (every global operator new and delete of the
// benchmark executable) while counting is switched on, so a benchmark can tell whether frames in
// steady state give back what they take.
namespace alloc_count {

struct Counts {
    std::int64_t allocations = 0;
    std::int64_t frees = 0;
};

void Enable(bool on);
Counts Read();

} // namespace alloc_count
