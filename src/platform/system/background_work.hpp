#pragma once
// Work that must not hold up the main loop, such as an SDK's dependency check. On the desktop each
// job runs on a thread of its own; the browser build has no threads, so there a job waits in a queue
// and runs on the main loop at a later frame's RunDue. Either way a job never runs inside Start.
#include <cstddef>
#include <functional>

namespace qw {

class BackgroundWork {
  public:
    // The job must own what it uses: whoever started it may be gone by the time it runs.
    static void Start(std::function<void()> job);
    // Browser: runs the jobs queued before this call. Desktop: nothing. Main loop only.
    static void RunDue();
    // Returns once every job started so far has finished (browser: has run).
    static void WaitAll();
    // Jobs started and not yet finished.
    static std::size_t Running();
};

}  // namespace qw
