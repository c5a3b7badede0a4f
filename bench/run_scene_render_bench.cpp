// Cost of drawing the run scene with SDL's software renderer into a 1080 x 1920 frame, the size of a
// common phone screen, while the autoplay bot plays: the draw alone, apart from update and physics.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/allocation_count.hpp"
#include "app/game_session.hpp"
#include "app/run_report_stats.hpp"
#include "bench_session.hpp"
#include "platform/render/render_system.hpp"
#include "platform/system/log.hpp"
#include "platform/system/random.hpp"

namespace {

constexpr double kFrame = 1.0 / 30.0;

void BM_DrawRunScene(benchmark::State& state) {
    qw::Debug::SetEcho(false);
    qw::Random::InitState(1);
    const auto dir = qw::bench::ScratchDir();
    qw::app::Options o = qw::bench::AutoplayOptions(dir);
    o.autoplayContinue = "pay";
    o.windowSize = {static_cast<int>(state.range(0)), static_cast<int>(state.range(1))};
    {
        qw::app::GameSession s;
        qw::app::PrepareSession(o, s);
        qw::Engine& engine = *s.engine;
        engine.LoadSceneNow("sc_inGame");
        // The bot closes the market and climbs for ten seconds; every sprite in view is drawn once.
        for (int i = 0; i < 300; ++i) engine.Frame(kFrame);
        for (int i = 0; i < 3; ++i) s.render->DrawFrame();

        qw::app::CostHistogram costs;
        const auto allocsBefore = qw::app::HeapAllocations();
        std::uint64_t frames = 0;
        for (auto _ : state) {
            state.PauseTiming();
            engine.Frame(kFrame);
            state.ResumeTiming();
            const auto start = std::chrono::steady_clock::now();
            s.render->DrawFrame();
            const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
            state.SetIterationTime(took.count());
            costs.Add(took.count() * 1e6);
            ++frames;
        }
        state.counters["draw_ms_p99"] = costs.Percentile(0.99) / 1000;
        state.counters["allocs_per_frame"] =
            frames
                ? static_cast<double>(qw::app::HeapAllocations() - allocsBefore) / static_cast<double>(frames)
                : 0.0;
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
// Ten seconds of play, drawn at the phone size.
BENCHMARK(BM_DrawRunScene)
    ->Args({1080, 1920})
    ->ArgNames({"width", "height"})
    ->UseManualTime()
    ->Iterations(300)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
