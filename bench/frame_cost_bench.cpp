// Cost of one frame of behaviours and physics for a scene of 300 active objects (a tenth of them
// falling bodies that land on platforms, a fifth pickup-like trigger areas), and the heap allocations a
// steady frame makes: none.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "frame_counters.hpp"
#include "platform/assets/project_settings.hpp"
#include "platform/core/component.hpp"
#include "platform/core/registry.hpp"
#include "platform/core/time.hpp"
#include "platform/core/world.hpp"
#include "platform/engine/engine.hpp"
#include "platform/physics/box_collider2d.hpp"
#include "platform/physics/physics_system.hpp"
#include "platform/physics/rigidbody2d.hpp"
#include "platform/system/log.hpp"

namespace {

// Moves its object up and down, like a moving platform or a hovering pickup.
class Bobber : public qw::Component {
  public:
    float phase = 0;
    float baseY = 0;
    void Start() override { baseY = transform().localPosition().y; }
    void Update() override {
        phase += qw::Time::deltaTime();
        auto p = transform().localPosition();
        p.y = baseY + std::sin(phase) * 0.5f;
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
        if (i % 3 == 0) o.AddComponent<Ticker>();
        if (i % 10 == 1) {
            // A body that falls onto the platform below it and rests there.
            o.SetLayer(9);
            o.AddComponent<qw::Rigidbody2D>();
            o.AddComponent<qw::BoxCollider2D>();
            auto& floor = world.CreateObject("Floor" + std::to_string(i));
            floor.SetLayer(8);
            floor.transform().SetLocalPosition(
                {static_cast<float>(i % 20), static_cast<float>(i / 20) - 3, 0});
            floor.AddComponent<qw::BoxCollider2D>()->SetSize({1.5f, 0.5f});
        } else {
            o.AddComponent<Bobber>();
            if (i % 5 == 2) o.AddComponent<qw::BoxCollider2D>()->SetIsTrigger(true);
        }
    }
}

void BM_FrameOf300Objects(benchmark::State& state) {
    qw::Debug::SetEcho(false);
    RegisterBenchTypes();
    qw::Engine engine;
    qw::ProjectSettings::SetActive(
        qw::ProjectSettings::Load(std::string(QW_ASSETS) + "/config/project.json"));
    engine.AddSystem(std::make_unique<qw::PhysicsSystem>(engine.world(), qw::ProjectSettings::Active()));
    BuildScene(engine.world(), 300);
    for (int i = 0; i < 60; ++i) engine.Frame(1.0 / 30.0);  // settle: starts, first calls

    qw::bench::MeasureFrames(state, engine);
}
BENCHMARK(BM_FrameOf300Objects)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
