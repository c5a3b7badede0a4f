// Frame cost of the run scene as the game runs it headless, with the autoplay bot playing from a
// height of 0, 500 and 2000 m: the chain built and recycled up to there, the water following,
// the interface and the software renderer. Reports the update and physics cost (mean and 99th
// percentile) apart from the whole frame, and the heap allocations per frame of play (none expected).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/allocation_count.hpp"
#include "app/game_session.hpp"
#include "app/run_report_stats.hpp"
#include "bench_session.hpp"
#include "platform/system/log.hpp"
#include "platform/system/random.hpp"
#include "run/scr_ctrlWater.hpp"
#include "run/scr_lvlCreator.hpp"
#include "run/scr_player.hpp"
#include "run/scr_sceneManager.hpp"

namespace {

constexpr double kFrame = 1.0 / 30.0;
// A climb of 15 units per second: the chain keeps ahead and the water stays well below.
constexpr float kClimbPerFrame = 0.5f;

const qw::GameObject* HighestPlatformBelow(float height) {
    const scr_lvlCreator* chain = scr_lvlCreator::instance();
    if (!chain) return nullptr;
    const qw::GameObject* best = nullptr;
    for (const auto& entry : chain->platformsPool) {
        const qw::GameObject* p = entry.get();
        if (!p || !p->activeInHierarchy() || p->transform().position().y > height) continue;
        if (!best || p->transform().position().y > best->transform().position().y) best = p;
    }
    return best;
}

// The water no closer than 40 units below the bunny, where it still rises and sets the view.
void HoldWaterBack() {
    const scr_player* bunny = scr_player::instance();
    const scr_ctrlWater* water = qw::World::current()->FindObjectOfType<scr_ctrlWater>();
    if (!bunny || !water || !water->surface) return;
    const float gap = bunny->transform().position().y - water->surface->transform().position().y;
    if (gap >= 40) return;
    qw::Transform& t = water->gameObject().transform();
    const qw::Vector3 at = t.position();
    t.SetPosition({at.x, at.y - (40 - gap), at.z});
}

void BM_RunSceneAtHeight(benchmark::State& state) {
    qw::Debug::SetEcho(false);
    qw::Random::InitState(1);
    const auto dir = qw::bench::ScratchDir();
    const qw::app::Options o = qw::bench::AutoplayOptions(dir);
    {
        qw::app::GameSession s;
        qw::app::PrepareSession(o, s);
        qw::Engine& engine = *s.engine;
        engine.LoadSceneNow("sc_inGame");
        // The bot closes the market; then the bunny is carried up to the height under test.
        for (int i = 0; i < 90; ++i) engine.Frame(kFrame);
        const float height = static_cast<float>(state.range(0));
        if (scr_player* bunny = scr_player::instance()) {
            for (float y = bunny->transform().position().y; y < height; y += kClimbPerFrame) {
                bunny->transform().SetPosition({0, y, 0});
                HoldWaterBack();
                engine.Frame(kFrame);
            }
        }
        // Set down on the highest platform of the chain below that height, as after a landing.
        if (scr_player* bunny = scr_player::instance(); bunny && height > 0)
            if (const qw::GameObject* top = HighestPlatformBelow(height)) {
                const qw::Vector3 at = top->transform().position();
                bunny->transform().SetPosition({at.x, at.y + 0.5f, 0});
                bunny->moveDirection = {0, 0};
                bunny->hopState = playerState::falling;
            }
        // Ten seconds of play to settle (the first rock-break and splash copies are made then),
        // with the water held back so the bunny is still playing when the measuring begins.
        for (int i = 0; i < 300; ++i) {
            HoldWaterBack();
            engine.Frame(kFrame);
        }

        double updateSeconds = 0;
        std::uint64_t frames = 0;
        qw::app::CostHistogram costs;
        const auto allocsBefore = qw::app::HeapAllocations();
        for (auto _ : state) {
            HoldWaterBack();
            engine.Frame(kFrame);
            updateSeconds += engine.lastUpdateSeconds();
            costs.Add(engine.lastUpdateSeconds() * 1e6);
            ++frames;
        }
        const auto allocs = qw::app::HeapAllocations() - allocsBefore;
        const scr_player* bunny = scr_player::instance();
        state.counters["update_us"] = frames ? updateSeconds * 1e6 / static_cast<double>(frames) : 0.0;
        state.counters["update_us_p99"] = costs.Percentile(0.99);
        state.counters["allocs_per_frame"] =
            frames ? static_cast<double>(allocs) / static_cast<double>(frames) : 0.0;
        state.counters["score"] = bunny ? bunny->score : 0;
        state.counters["in_play"] = scr_sceneManager::gameMode == mode::ingame ? 1 : 0;
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
// Twenty seconds of play at each height.
BENCHMARK(BM_RunSceneAtHeight)->Arg(0)->Arg(500)->Arg(2000)->Iterations(600)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
