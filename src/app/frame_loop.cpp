#include "app/frame_loop.hpp"

#include <chrono>
#include <iostream>
#include <thread>

#include "app/run_report.hpp"
#include "platform/app/application.hpp"
#include "platform/render/render_system.hpp"
#include "platform/render/window.hpp"
#include "platform/system/calendar.hpp"

namespace qw::app {

namespace {

constexpr double kHeadlessFrame = 1.0 / 30.0;
constexpr std::int64_t kDefaultHeadlessFrames = 300;
constexpr int kUnsetFrameRate = 30;  // the game's own rate, until a scene asks otherwise

// Update cost of every frame, and allocations over the second half of the run.
class CostMeter {
  public:
    CostMeter(std::int64_t plannedFrames, AllocationCounter allocations)
        : half_(plannedFrames / 2), allocations_(allocations) {}

    void BeforeFrame(std::int64_t index) {
        if (index == half_ && allocations_) allocsAtHalf_ = allocations_();
    }
    void AfterFrame(const Engine& engine, std::int64_t index) {
        const double us = engine.lastUpdateSeconds() * 1e6;
        costs_.updateMicrosSum += us;
        if (us > costs_.updateMicrosMax) costs_.updateMicrosMax = us;
        ++costs_.frames;
        if (index >= half_) ++costs_.framesSecondHalf;
    }
    const FrameCosts& Finish() {
        if (allocations_ && costs_.framesSecondHalf > 0)
            costs_.allocsSecondHalf = allocations_() - allocsAtHalf_;
        return costs_;
    }

  private:
    std::int64_t half_;
    AllocationCounter allocations_;
    std::uint64_t allocsAtHalf_ = 0;
    FrameCosts costs_;
};

// Screenshots asked for on the command line, taken after their frame; "-1" means the last one.
void TakeScreenshots(const Options& o, GameSession& s, std::int64_t frame, bool last) {
    if (!s.render) return;
    for (const auto& shot : o.screenshots)
        if (shot.frame == frame || (shot.frame < 0 && last)) s.render->SaveScreenshot(shot.file);
}

int Finish(const Options& o, GameSession& s, CostMeter& meter) {
    const FrameCosts& costs = meter.Finish();
    if (o.dump) WriteStateDump(*s.engine, s.dumpSources, *o.dump);
    if (o.report) std::cout << BuildRunReport(*s.engine, costs).dump() << std::endl;
    return 0;
}

}  // namespace

int RunHeadlessFrames(const Options& o, GameSession& s, AllocationCounter allocations) {
    Engine& engine = *s.engine;
    const std::int64_t frames = o.frames.value_or(kDefaultHeadlessFrames);
    CostMeter meter(frames, allocations);
    for (std::int64_t i = 0; i < frames; ++i) {
        meter.BeforeFrame(i);
        Calendar::Advance(kHeadlessFrame);
        engine.Frame(kHeadlessFrame);
        meter.AfterFrame(engine, i);
        TakeScreenshots(o, s, engine.frames(), i + 1 == frames);
        if (Application::quitRequested()) break;
    }
    return Finish(o, s, meter);
}

int RunWindowedFrames(const Options& o, GameSession& s, AllocationCounter allocations) {
    using Clock = std::chrono::steady_clock;
    Engine& engine = *s.engine;
    const std::int64_t limit = o.frames.value_or(-1);
    CostMeter meter(limit > 0 ? limit : 0, allocations);
    auto last = Clock::now();
    auto deadline = last;
    for (std::int64_t i = 0; limit < 0 || i < limit; ++i) {
        const auto now = Clock::now();
        const double real = std::chrono::duration<double>(now - last).count();
        last = now;
        meter.BeforeFrame(i);
        if (!Calendar::UsesSystemClock()) Calendar::Advance(real);
        engine.Frame(i == 0 ? kHeadlessFrame : real);
        meter.AfterFrame(engine, i);
        const bool lastFrame = Application::quitRequested() ||
                               (s.render && s.render->window().quitRequested()) ||
                               (limit > 0 && i + 1 == limit);
        TakeScreenshots(o, s, engine.frames(), lastFrame);
        if (lastFrame) break;

        const int fps = Application::targetFrameRate() > 0 ? Application::targetFrameRate() : kUnsetFrameRate;
        deadline += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
        const auto after = Clock::now();
        if (deadline > after)
            std::this_thread::sleep_until(deadline);
        else
            deadline = after;  // late: do not try to catch up with a burst of frames
    }
    return Finish(o, s, meter);
}

}  // namespace qw::app
