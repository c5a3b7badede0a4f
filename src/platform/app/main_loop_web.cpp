#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdio>
#include <exception>
#include <memory>

#include "platform/app/main_loop.hpp"
#include "platform/system/application.hpp"

namespace qw {

namespace {

constexpr int kUnsetFrameRate = 30;
constexpr double kFastBudgetMs = 25;  // leaves the page time to draw and answer between batches

struct Loop {
    MainLoopOptions options;
    std::function<bool(const MainLoopFrame&)> frame;
    std::function<void()> done;
    int interval = 0;
    double lastFrameMs = kFastBudgetMs;  // the first frame of a run is drawn, and alone
};

std::unique_ptr<Loop> gLoop;
// A finished loop's state stays: the page goes on showing the last frame, as its window would.
std::unique_ptr<Loop> gFinished;

int FrameRate() {
    return Application::targetFrameRate() > 0 ? Application::targetFrameRate() : kUnsetFrameRate;
}

// Displays refresh at 60 Hz or more: a 30 fps game takes every second animation frame.
void Pace(Loop& loop) {
    const int interval = FrameRate() >= 60 ? 1 : 60 / FrameRate();
    if (interval == loop.interval) return;
    loop.interval = interval;
    emscripten_set_main_loop_timing(EM_TIMING_RAF, interval);
}

void Finish() {
    emscripten_cancel_main_loop();
    gFinished = std::move(gLoop);
    gFinished->done();
    // The page may offer what comes next (a replay that has ended: watch again, play).
    EM_ASM({
        if (Module.qwMainLoopEnded) Module.qwMainLoopEnded();
    });
}

void Step() {
    Loop& loop = *gLoop;
    const MainLoopFrame exact{1.0 / FrameRate()};
    if (!loop.options.asFastAsPossible) {
        if (!loop.frame(exact)) return Finish();
        return Pace(loop);
    }
    // Only the batch's last frame is shown, so only it is drawn; a batch ends on the frame that
    // the last one's cost says would reach the budget.
    const double start = emscripten_get_now();
    for (;;) {
        const double before = emscripten_get_now();
        const bool last = before - start + loop.lastFrameMs >= kFastBudgetMs;
        if (!loop.frame({1.0 / FrameRate(), last})) return Finish();
        loop.lastFrameMs = emscripten_get_now() - before;
        if (last) return;
    }
}

// An error escaping a frame ends the run as it ends a desktop one, with its message.
void Tick() {
    try {
        Step();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "quarnwick: %s\n", e.what());
        if (gLoop) Finish();
    }
}

}  // namespace

void RunMainLoop(const MainLoopOptions& options, std::function<bool(const MainLoopFrame&)> frame,
                 std::function<void()> done) {
    gLoop = std::make_unique<Loop>(Loop{options, std::move(frame), std::move(done)});
    emscripten_set_main_loop(Tick, 0, 0);
    if (options.asFastAsPossible)
        emscripten_set_main_loop_timing(EM_TIMING_RAF, 1);
    else
        Pace(*gLoop);
}

bool MainLoopUsesExactFrames() {
    return true;
}

}  // namespace qw
