#pragma once
#include <cstdint>

namespace qw::app {

// Heap allocations made by this process so far; the binary replaces operator new to count them.
std::uint64_t HeapAllocations();

// How the game is handed that count: HeapAllocations, or a stand-in where nothing counts.
using AllocationCounter = std::uint64_t (*)();

}  // namespace qw::app
