// Cost of one frame of the run scene in steady play: the bunny climbing the column under the
// autoplay bot with physics, sound into memory, the interface and the animator; and the heap
// allocations of such a frame (none). Drawing is not counted.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "app/register_types.hpp"
#include "frame_counters.hpp"
#include "platform/assets/project_settings.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/effects/effects_stepper.hpp"
#include "platform/engine/engine.hpp"
#include "platform/physics/physics_system.hpp"
#include "platform/scene/scene_loader.hpp"
#include "platform/system/log.hpp"
#include "platform/ui/ui_system.hpp"
#include "run/autoplay_bot.hpp"

namespace {

void BM_RunSceneFrame(benchmark::State& state) {
    qw::Debug::SetEcho(false);
    qw::app::RegisterAllTypes();
    qw::ProjectSettings::SetActive(
        qw::ProjectSettings::Load(std::filesystem::path(QW_ASSETS) / "config" / "project.json"));
    qw::EngineOptions options;
    options.assets = QW_ASSETS;
    qw::Engine engine(options);
    engine.AddSystem(std::make_unique<qw::AudioSystem>(engine, qw::AudioSystemOptions{.loopback = true}));
    engine.AddSystem(std::make_unique<qw::UiSystem>());
    engine.AddSystem(std::make_unique<AutoplayBot>());
    engine.AddSystem(std::make_unique<qw::PhysicsSystem>(engine.world(), qw::ProjectSettings::Active()));
    qw::EffectsStepper::Install(engine);
    qw::SceneLoader loader(engine);
    qw::SceneLoader::Install(engine, loader);
    engine.LoadSceneNow("sc_inGame");
    for (int i = 0; i < 150; ++i) engine.Frame(1.0 / 30.0);  // out of the market, climbing

    qw::bench::MeasureFrames(state, engine);
}
BENCHMARK(BM_RunSceneFrame)->Unit(benchmark::kMicrosecond)->Iterations(1500);

}  // namespace

BENCHMARK_MAIN();
