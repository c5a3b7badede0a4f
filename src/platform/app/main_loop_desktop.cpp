#include <chrono>
#include <thread>

#include "platform/app/main_loop.hpp"
#include "platform/system/application.hpp"

namespace qw {

namespace {
constexpr int kUnsetFrameRate = 30;  // the game's own rate, until a scene asks otherwise
}

void RunMainLoop(const MainLoopOptions&, std::function<bool(const MainLoopFrame&)> frame,
                 std::function<void()> done) {
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    auto deadline = last;
    for (bool first = true;; first = false) {
        const auto now = Clock::now();
        const double real = std::chrono::duration<double>(now - last).count();
        last = now;
        if (!frame({first ? 1.0 / kUnsetFrameRate : real})) break;

        const int fps = Application::targetFrameRate() > 0 ? Application::targetFrameRate() : kUnsetFrameRate;
        deadline += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
        const auto after = Clock::now();
        if (deadline > after)
            std::this_thread::sleep_until(deadline);
        else
            deadline = after;  // late: do not try to catch up with a burst of frames
    }
    done();
}

bool MainLoopUsesExactFrames() {
    return false;
}

}  // namespace qw
