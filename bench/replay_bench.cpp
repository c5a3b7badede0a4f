// What recording and the ghost add to a frame: the recorder's two looks at the input (with the
// bot's calls it keeps), reading a frame back for a replay, and finding the ghost's place. The
// budget is 5 us a frame for recording and the ghost together; steady recording allocates nothing.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "app/allocation_count.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/world.hpp"
#include "platform/engine/engine.hpp"
#include "platform/input/input.hpp"
#include "platform/input/play_journal.hpp"
#include "platform/system/random.hpp"
#include "replay/ghost_track.hpp"
#include "replay/input_frames.hpp"
#include "replay/run_file.hpp"
#include "replay/run_recorder.hpp"

namespace {

// A bot's steering: the axis changes every few frames, a touch call every twentieth, a look at
// the colliders every frame.
void Steer(std::int64_t frame, const qw::GameObject& bunny) {
    qw::InputState& in = qw::Input::state();
    in.steering.scripted = static_cast<float>((frame / 7) % 3 - 1);
    if (frame % 20 == 0)
        qw::PlayJournal::NoteCall(bunny, "scr_player", frame % 40 ? "MoveTouchLeft" : "MoveTouchNone");
}

void BM_RecordFrame(benchmark::State& state) {
    qw::Engine engine;
    engine.SetSceneName("sc_inGame");
    qw::GameObject& bunny = engine.world().CreateObject("bunny");
    qw::replay::RunRecorder recorder({});
    recorder.SceneUnloaded(engine);
    recorder.SceneLoaded(engine);
    std::int64_t frame = 0;
    // A minute first, so that the calls are known and the buffers have their room.
    for (; frame < 1800; ++frame) {
        recorder.AtInput(1.0 / 30.0);
        Steer(frame, bunny);
        recorder.AfterBots();
        recorder.FrameDone();
    }
    const auto allocsBefore = qw::app::HeapAllocations();
    std::uint64_t frames = 0;
    for (auto _ : state) {
        recorder.AtInput(1.0 / 30.0);
        Steer(frame++, bunny);
        recorder.AfterBots();
        recorder.FrameDone();
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(qw::app::HeapAllocations() - allocsBefore) / static_cast<double>(frames);
    // As kept: the run ended, its input packed. This steering repeats exactly, so it packs to
    // almost nothing; a bot's real play keeps about 1.8 KB a minute.
    recorder.EndRun();
    state.counters["bytes_per_minute"] =
        static_cast<double>(recorder.recordedBytes()) * 1800.0 / static_cast<double>(frame);
}
BENCHMARK(BM_RecordFrame);

void BM_ReplayFrame(benchmark::State& state) {
    qw::replay::InputFrameWriter writer;
    qw::replay::PackedCalls none, calls;
    calls.Add(R"({"sync":true})");
    qw::InputState s;
    constexpr std::uint64_t kFrames = 30 * 60 * 10;
    for (std::uint64_t i = 0; i < kFrames; ++i) {
        s.steering.scripted = static_cast<float>((i / 7) % 3) - 1;
        writer.Frame(1.0 / 30.0, s, none, s, i % 2 ? calls : none);
    }
    writer.Finish();
    qw::replay::InputFrameReader reader(writer.bytes(), kFrames);
    qw::replay::ReplayFrame frame;
    for (auto _ : state) {
        if (!reader.Next(frame)) reader = qw::replay::InputFrameReader(writer.bytes(), kFrames);
        benchmark::DoNotOptimize(frame.atInput.steering.keys);
    }
}
BENCHMARK(BM_ReplayFrame);

// Keeping a long run, at the scene change that ends it: half an hour of a bot's jittery steering,
// each frame one of a few call lists at random, encoded and packed.
void BM_KeepLongRun(benchmark::State& state) {
    qw::replay::InputFrameWriter writer;
    qw::replay::PackedCalls none, left, right, still;
    for (auto* c : {&left, &right, &still}) c->Add(R"({"sync":true})");
    left.Add(R"({"call":{"target":"@bunny","component":"scr_player","method":"MoveTouchLeft"}})");
    right.Add(R"({"call":{"target":"@bunny","component":"scr_player","method":"MoveTouchRight"}})");
    qw::Pcg32 random(5);
    qw::InputState s;
    qw::replay::GhostTrack track;
    constexpr std::uint64_t kFrames = 30 * 60 * 30;
    for (std::uint64_t i = 1; i <= kFrames; ++i) {
        const std::uint32_t pick = random.Below(4);
        writer.Frame(1.0 / 30.0, s, none, s, pick == 0 ? left : pick == 1 ? right : pick == 2 ? still : none);
        track.AddFrame(i, {static_cast<float>(i % 90) * 0.2f, static_cast<float>(i) * 0.1f});
    }
    writer.Finish();
    qw::replay::RunFile run;
    run.start.scene = "sc_inGame";
    run.start.random.increment = 1;
    run.start.width = 540;
    run.start.height = 960;
    run.frames = kFrames;
    run.input = writer.bytes();
    run.track = track.Encode();
    std::size_t bytes = 0;
    for (auto _ : state) bytes = qw::replay::EncodeRunFile(run).size();
    state.counters["input_bytes"] = static_cast<double>(run.input.size());
    state.counters["file_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_KeepLongRun)->Unit(benchmark::kMillisecond);

void BM_GhostPlace(benchmark::State& state) {
    qw::replay::GhostTrack track;
    for (std::uint64_t f = 1; f <= 30 * 60 * 10; ++f)
        track.AddFrame(f, {static_cast<float>(f % 50) * 0.1f, static_cast<float>(f) * 0.05f});
    double frame = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(track.At(frame));
        frame = frame > 17000 ? 1 : frame + 1;
    }
}
BENCHMARK(BM_GhostPlace);

}  // namespace

BENCHMARK_MAIN();
