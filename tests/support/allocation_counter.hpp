#pragma once
// Counts the heap allocations this thread makes while a counter is alive. The test runner
// replaces the global operator new for this; only one such replacement may exist in it.
#include <cstddef>

namespace qw::test {

class AllocationCounter {
  public:
    AllocationCounter();
    ~AllocationCounter();
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;

    std::size_t Count() const;

  private:
    std::size_t start_;
    bool wasCounting_;
};

}  // namespace qw::test
