#pragma once
#include <cstddef>

namespace qw {

// Memory for routine frames. A routine started in play (a wait begun every frame, say) would
// otherwise cost an allocation each time; freed frames are kept by size and handed out again,
// so a game that starts the same routines over and over allocates only for the most it ever
// has running at once.
class RoutineFrames {
  public:
    static void* Take(std::size_t bytes);
    static void Give(void* frame, std::size_t bytes) noexcept;
    // Frames of this thread waiting to be taken again.
    static std::size_t Kept();
};

}  // namespace qw
