/*
 * Counts by subtraction: the constructor saves the running total of heap allocations, and Count
 * returns the growth since then.
 */
#include "support/allocation_counter.hpp"

#include "app/allocation_count.hpp"

namespace qw::test {

AllocationCounter::AllocationCounter() : start_(app::HeapAllocations()) {}
AllocationCounter::~AllocationCounter() = default;
std::size_t AllocationCounter::Count() const {
    return static_cast<std::size_t>(app::HeapAllocations() - start_);
}

}  // namespace qw::test
