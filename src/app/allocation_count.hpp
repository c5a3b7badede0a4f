#pragma once
#include <cstdint>

namespace qw::app {

// Heap allocations made by this process so far; the binary replaces operator new to count them.
std::uint64_t HeapAllocations();

}  // namespace qw::app
