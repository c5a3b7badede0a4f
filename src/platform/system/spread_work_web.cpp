/*
 * Runs the pieces on the calling thread, from index 0 upwards.
 */
#include "platform/system/spread_work.hpp"

namespace qw {

void SpreadWork(std::size_t count, const std::function<void(std::size_t)>& work) {
    for (std::size_t i = 0; i < count; ++i) work(i);
}

}  // namespace qw
