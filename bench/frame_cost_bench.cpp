// Cost of one frame of behaviours (and, once bodies are in the mix, physics) for a scene of 300
// active objects, and the heap allocations a steady frame makes (it should make none).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "frame_counters.hpp"
#include "platform/core/component.hpp"
#include "platform/core/registry.hpp"
#include "platform/core/time.hpp"
#include "platform/core/world.hpp"
#include "platform/engine/engine.hpp"
#include "platform/system/log.hpp"

namespace {

// Moves its object up and down, like a moving platform or a hovering pickup.
class Bobber : public qw::Component {
  public:
    float phase = 0;
    void Update() override {
        phase += qw::Time::deltaTime();
        auto p = transform().localPosition();
        p.y = std::sin(phase) * 2.0f;
        transform().SetLocalPosition(p);
    }
};

// Counts physics steps and fires a repeating call, like a spawner or a ride timer.
class Ticker : public qw::Component {
  public:
    int steps = 0;
    int ticks = 0;
    void Start() override { InvokeRepeating("Tick", 0.5f, 0.5f); }
    void FixedUpdate() override { ++steps; }
    void Tick() { ++ticks; }
};

void RegisterBenchTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    qw::Registry::Type<Bobber>("BenchBobber").Field("phase", &Bobber::phase);
    qw::Registry::Type<Ticker>("BenchTicker").Method("Tick", &Ticker::Tick);
}

void BuildScene(qw::World& world, int objects) {
    for (int i = 0; i < objects; ++i) {
        auto& o = world.CreateObject("Item" + std::to_string(i));
        o.transform().SetLocalPosition({static_cast<float>(i % 20), static_cast<float>(i / 20), 0});
        o.AddComponent<Bobber>();
        if (i % 3 == 0) o.AddComponent<Ticker>();
    }
}

void BM_FrameOf300Objects(benchmark::State& state) {
    qw::Debug::SetEcho(false);
    RegisterBenchTypes();
    qw::Engine engine;
    BuildScene(engine.world(), 300);
    for (int i = 0; i < 60; ++i) engine.Frame(1.0 / 30.0);  // settle: starts, first calls

    qw::bench::MeasureFrames(state, engine);
}
BENCHMARK(BM_FrameOf300Objects)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
