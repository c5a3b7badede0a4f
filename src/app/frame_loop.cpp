#include "app/frame_loop.hpp"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>

#include "app/launch_clock.hpp"
#include "app/run_report.hpp"
#include "platform/app/main_loop.hpp"
#include "platform/automation/usage_error.hpp"
#include "platform/render/render_system.hpp"
#include "platform/render/window.hpp"
#include "platform/system/application.hpp"
#include "platform/system/calendar.hpp"
#include "platform/system/shutdown_signals.hpp"

namespace qw::app {

namespace {

// The step is constant, so game time does not depend on the machine's speed: the default 300
// frames make 10 seconds.
constexpr double kHeadlessFrame = 1.0 / 30.0;
constexpr std::int64_t kDefaultHeadlessFrames = 300;

// Update cost of every frame, allocations over the second half of the run and, in a window, the
// wall-clock intervals between frames once the first second is over, and those around a scene
// change (from the frame that builds the scene to the new scene's first pictures).
class CostMeter {
  public:
    using Clock = std::chrono::steady_clock;

    // The half rounds down: with 5 planned frames it is 2, so frames 0 and 1 form the first half
    // and 2 to 4 the second. A plan of 0 puts every frame in the second half.
    CostMeter(std::int64_t plannedFrames, AllocationCounter allocations)
        : half_(plannedFrames / 2), allocations_(allocations) {}

    void BeforeFrame(std::int64_t index) {
        if (index == half_ && allocations_) allocsAtHalf_ = allocations_();
    }
    // At the start of each real frame.
    void FrameStarted(Clock::time_point now) {
        if (!started_) {
            started_ = true;
            first_ = previous_ = now;
            return;
        }
        const double interval = std::chrono::duration<double, std::milli>(now - previous_).count();
        if (now - first_ > std::chrono::seconds(1)) costs_.frameIntervalsMs.Add(interval);
        if (framesSinceSceneChange_ < kSceneChangeFrames) {
            ++framesSinceSceneChange_;
            costs_.sceneChangeFrameMsMax = std::max(costs_.sceneChangeFrameMsMax, interval);
        }
        previous_ = now;
    }
    void AfterFrame(const Engine& engine, std::int64_t index) {
        // The first frame has been drawn (headless: its render step is over).
        if (costs_.frames == 0) costs_.launchMillis = MillisSinceLaunch();
        // The scene built at launch is no change: the launch has figures of its own.
        if (costs_.frames > 0 && engine.scenesBuilt() != scenesBuilt_) framesSinceSceneChange_ = 0;
        scenesBuilt_ = engine.scenesBuilt();
        const double us = engine.lastUpdateSeconds() * 1e6;
        costs_.updateMicrosSum += us;
        costs_.updateMicros.Add(us);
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
    // The load frame, the frames a first picture may be held for, and one after it.
    static constexpr int kSceneChangeFrames = 10;
    int framesSinceSceneChange_ = kSceneChangeFrames;
    std::uint64_t scenesBuilt_ = 0;
    bool started_ = false;
    Clock::time_point first_{}, previous_{};
    FrameCosts costs_;
};

// Screenshots asked for on the command line, taken after their frame; "-1" means the last one. One
// that cannot be written ends the run as a usage error.
void TakeScreenshots(const Options& o, GameSession& s, std::int64_t frame, bool last) {
    if (!s.render) return;
    for (const auto& shot : o.screenshots) {
        std::string why;
        if ((shot.frame == frame || (shot.frame < 0 && last)) && !s.render->SaveScreenshot(shot.file, &why))
            throw UsageError("--screenshot: " + shot.file + ": " + why);
    }
}

// A run ended by SIGTERM, SIGINT or SIGHUP writes none of the outputs of a finished run.
int Stopped() {
    const int signal = ShutdownSignal();
    std::fprintf(stderr, "quarnwick: stopped by %s\n", ShutdownSignalName(signal));
    return 128 + signal;
}

int Finish(const Options& o, GameSession& s, CostMeter& meter) {
    const FrameCosts& costs = meter.Finish();
    // The game closes mid-run: the run is kept up to this frame.
    if (s.recorder) s.recorder->EndRun();
    if (ShutdownSignal()) return Stopped();
    if (o.dump) {
        try {
            WriteStateDump(*s.engine, s.dumpSources, *o.dump);
        } catch (const UsageError& e) {
            throw UsageError(std::string("--dump: ") + e.what());
        }
    }
    if (o.report) {
        nlohmann::json report = BuildRunReport(*s.engine, costs);
        report["recordedBytes"] = s.recorder ? s.recorder->recordedBytes() : 0;
        const std::string line = report.dump() + '\n';
        errno = 0;
        if (std::fwrite(line.data(), 1, line.size(), stdout) != line.size() || std::fflush(stdout) != 0) {
            const int error = errno;
            std::clearerr(stdout);
            throw UsageError(std::string("--report: cannot write to the standard output: ") +
                             (error ? std::strerror(error) : "write failed"));
        }
    }
    return 0;
}

}  // namespace

int RunHeadlessFrames(const Options& o, GameSession& s, AllocationCounter allocations) {
    Engine& engine = *s.engine;
    const std::int64_t frames = o.frames.value_or(
        s.replayer ? static_cast<std::int64_t>(s.replayer->run().frames) : kDefaultHeadlessFrames);
    CostMeter meter(frames, allocations);
    for (std::int64_t i = 0; i < frames; ++i) {
        meter.BeforeFrame(i);
        // A replay's frames are as long as the run's were.
        const double seconds =
            s.replayer && s.replayer->PrepareFrame() ? s.replayer->frameSeconds() : kHeadlessFrame;
        Calendar::Advance(seconds);
        engine.Frame(seconds);
        meter.AfterFrame(engine, i);
        if (ShutdownSignal()) break;
        TakeScreenshots(o, s, engine.frames(), i + 1 == frames);
        if (Application::quitRequested()) break;
    }
    return Finish(o, s, meter);
}

int RunWindowedFrames(const Options& o, std::unique_ptr<GameSession> session, AllocationCounter allocations) {
    // Owned by the loop's callbacks: in the browser they outlive this call.
    struct Run {
        Options options;
        std::unique_ptr<GameSession> session;
        CostMeter meter;
        std::int64_t limit;
        std::int64_t index = 0;
        int status = 0;
    };
    const std::int64_t limit = o.frames.value_or(-1);
    auto run = std::make_shared<Run>(
        Run{o, std::move(session), CostMeter(limit > 0 ? limit : 0, allocations), limit});
    auto frame = [run](const MainLoopFrame& f) {
        GameSession& s = *run->session;
        const std::int64_t i = run->index++;
        run->meter.FrameStarted(CostMeter::Clock::now());
        run->meter.BeforeFrame(i);
        const double seconds =
            s.replayer && s.replayer->PrepareFrame() ? s.replayer->frameSeconds() : f.realSeconds;
        // The run's last frame is what the window is left showing.
        if (s.render) s.render->SetFrameShown(f.shown || (run->limit > 0 && i + 1 == run->limit));
        if (!Calendar::UsesSystemClock()) Calendar::Advance(seconds);
        s.engine->Frame(seconds);
        run->meter.AfterFrame(*s.engine, i);
        if (ShutdownSignal()) return false;
        const bool lastFrame = Application::quitRequested() ||
                               (s.render && s.render->window().quitRequested()) ||
                               (run->limit > 0 && i + 1 == run->limit) || (s.replayer && s.replayer->AtEnd());
        TakeScreenshots(run->options, s, s.engine->frames(), lastFrame);
        return !lastFrame;
    };
    auto done = [run] { run->status = Finish(run->options, *run->session, run->meter); };
    MainLoopOptions mo;
    mo.asFastAsPossible = limit > 0 && MainLoopUsesExactFrames();
    RunMainLoop(mo, std::move(frame), std::move(done));
    // On the desktop the loop has ended; in the browser it has only begun, and run owns itself.
    return run->status;
}

}  // namespace qw::app
