/*
 * Helper threads and the caller take indices from one atomic counter until it reaches count, so
 * each index is handed out once, in no fixed order across threads.
 */
#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

#include "platform/system/spread_work.hpp"

namespace qw {

void SpreadWork(std::size_t count, const std::function<void(std::size_t)>& work) {
    std::atomic<std::size_t> next{0};
    auto take = [&] {
        for (std::size_t i = next++; i < count; i = next++) work(i);
    };
    const unsigned helpers = std::min<unsigned>(std::thread::hardware_concurrency(), 8);
    std::vector<std::thread> threads;
    // Starts at 1 because the caller also works; if the hardware count is unknown (0), the caller
    // does everything.
    for (unsigned i = 1; i < helpers && i < count; ++i) threads.emplace_back(take);
    take();
    for (std::thread& thread : threads) thread.join();
}

}  // namespace qw
