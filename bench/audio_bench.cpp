// What sound and input cost a frame: handing changes of the playing sources to the device, the
// memory device mixing a 1/30 s frame in headless runs, and the device reader's start of a frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/audio/audio_source.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/core/world.hpp"
#include "platform/engine/engine.hpp"
#include "platform/input/sdl_input_reader.hpp"

namespace {

qw::AudioSystem& Install(qw::Engine& engine) {
    return engine.AddSystem(
        std::make_unique<qw::AudioSystem>(engine, qw::AudioSystemOptions{.loopback = true}));
}

// Music and a handful of looping effects, as in a run.
std::vector<qw::AudioSource*> Play(qw::Engine& engine, int count) {
    std::vector<qw::AudioSource*> sources;
    for (int i = 0; i < count; ++i) {
        qw::GameObject& o = engine.world().CreateObject("speaker");
        auto* source = o.AddComponent<qw::AudioSource>();
        source->clip.name = i == 0 ? "musicRun" : "land";
        source->loop = true;
        source->Play();
        sources.push_back(source);
    }
    return sources;
}

void BM_AudioSync(benchmark::State& state) {
    qw::Engine engine(qw::EngineOptions{.assets = QW_ASSETS});
    qw::AudioSystem& audio = Install(engine);
    const auto sources = Play(engine, static_cast<int>(state.range(0)));
    float pitch = 1.0f;
    for (auto _ : state) {
        pitch = pitch > 2.0f ? 1.0f : pitch + 0.01f;
        sources.front()->pitch = pitch;
        audio.Sync();
    }
}
BENCHMARK(BM_AudioSync)->Arg(1)->Arg(8)->Arg(24);

void BM_HeadlessMixOneFrame(benchmark::State& state) {
    qw::Engine engine(qw::EngineOptions{.assets = QW_ASSETS});
    qw::AudioSystem& audio = Install(engine);
    const auto sources = Play(engine, static_cast<int>(state.range(0)));
    for (auto _ : state) audio.device().Pump(1.0 / 30.0);
}
BENCHMARK(BM_HeadlessMixOneFrame)->Arg(0)->Arg(1)->Arg(8);

void BM_HeadlessReaderFrame(benchmark::State& state) {
    qw::Engine engine;
    qw::SdlInputReader reader(qw::InputReaderOptions{.headless = true});
    for (auto _ : state) reader.BeginFrame(engine);
}
BENCHMARK(BM_HeadlessReaderFrame);

}  // namespace

BENCHMARK_MAIN();
