#pragma once
// Holds SDK completion handlers until the main loop pumps them. The outcome is worked out at
// delivery, so a provider can settle state (a sign-in) at the moment the game hears of it.
// Both buffers keep their capacity: a steady stream of requests allocates nothing.
#include <cstddef>
#include <vector>

#include "platform/sdk/game_services.hpp"
#include "platform/sdk/inline_function.hpp"

namespace qw {

class CompletionQueue {
  public:
    using Outcome = InlineFunction<bool(), 24>;

    // Room for a frame's worth of requests, so that even the first ones allocate nothing.
    explicit CompletionQueue(std::size_t expectedPerFrame = 32);

    // Delivered by the (delayPumps + 1)-th Pump from now.
    void Post(ResultHandler handler, Outcome outcome, int delayPumps = 0);
    void Post(ResultHandler handler, bool ok, int delayPumps = 0);

    // Nested calls from inside a handler do nothing; the outer call finishes the round.
    void Pump();

    std::size_t Pending() const { return pending_.size(); }

  private:
    struct Entry {
        ResultHandler handler;
        Outcome outcome;
        int pumpsLeft = 0;
    };
    std::vector<Entry> pending_;
    std::vector<Entry> delivering_;
    bool pumping_ = false;
};

}  // namespace qw
