#pragma once
// Counts the heap allocations this thread makes while a counter is alive (through the runner's
// replaced operator new).
#include <cstddef>
#include <cstdint>

namespace qw::test {

class AllocationCounter {
  public:
    AllocationCounter();
    ~AllocationCounter();
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;

    std::size_t Count() const;

  private:
    std::uint64_t start_;
};

}  // namespace qw::test
