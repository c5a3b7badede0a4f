// Cost of one physics step of a run-sized scene: about a hundred bodies (platforms still and
// moving, pickups' trigger areas, falling carrots and the bunny) with contacts begun and
// delivered, and of the pointer's point query. A second scene launches the bunny at 300 units/s,
// as the whale and the chickens do, so that each step sweeps a long path for trigger areas.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "platform/assets/project_settings.hpp"
#include "platform/core/registry.hpp"
#include "platform/engine/engine.hpp"
#include "platform/physics/box_collider2d.hpp"
#include "platform/physics/circle_collider2d.hpp"
#include "platform/physics/physics2d.hpp"
#include "platform/physics/physics_system.hpp"
#include "platform/physics/rigidbody2d.hpp"

namespace {

using namespace qw;

class TriggerCount : public Component {
  public:
    int entries = 0;
    void OnTriggerEnter2D(GameObject&) override { ++entries; }
};

// How the bunny hops: up for `rise` of every `cycle` steps, down for the rest.
struct Hop {
    float speed;
    int rise;
    int cycle;
    Vector2 start;
};
// Hops of 0.6 units up a step around the foot of the first column.
constexpr Hop kSteadyHop{30, 15, 40, {-12, 2}};
// Launches 30 units up the second column, through its carrots, onto the platform above; at the
// top it starts over at the foot.
constexpr Hop kLaunchHop{300, 5, 10, {-7, 5}};
constexpr float kColumnTop = 200;

class RunScene {
  public:
    explicit RunScene(Hop hop = kSteadyHop) : hop_(hop) {
        qw::Registry::RegisterQueued();
        ProjectSettings settings;
        settings.SetCollides(12, 8, false);
        engine_.AddSystem(std::make_unique<PhysicsSystem>(engine_.world(), settings));
        World& w = engine_.world();
        for (int i = 0; i < 60; ++i) {  // platforms, every fourth one moving
            GameObject& p = w.CreateObject("Platform");
            p.SetLayer(8);
            p.transform().SetPosition(Vector2{static_cast<float>(i % 6) * 5 - 12, static_cast<float>(i) * 4});
            if (i % 4 == 0) {
                auto* rb = p.AddComponent<Rigidbody2D>();
                rb->SetBodyType(RigidbodyType2D::Kinematic);
                movers_.push_back(rb);
            }
            p.AddComponent<BoxCollider2D>()->SetSize({3, 0.5f});
        }
        for (int i = 0; i < 30; ++i) {  // carrots and pickups
            GameObject& c = w.CreateObject("Carrot");
            c.transform().SetPosition(
                Vector2{static_cast<float>(i % 6) * 5 - 12, static_cast<float>(i) * 8 + 1});
            c.AddComponent<CircleCollider2D>()->SetIsTrigger(true);
        }
        for (int i = 0; i < 10; ++i) {  // menu-style carrots thrown about
            GameObject& c = w.CreateObject("Thrown");
            c.transform().SetPosition(Vector2{static_cast<float>(i) * 2 - 10, 30});
            c.AddComponent<Rigidbody2D>()->AddForce({0, 5});
            c.AddComponent<CircleCollider2D>()->SetRadius(0.3f);
        }
        GameObject& bunny = w.CreateObject("Bunny");
        bunny.SetLayer(9);
        bunny.transform().SetPosition(hop.start);
        bunny_ = bunny.AddComponent<Rigidbody2D>();
        bunny_->SetBullet(true);
        bunny_->SetGravityScale(0);
        bunny.AddComponent<BoxCollider2D>();
        triggers_ = bunny.AddComponent<TriggerCount>();
    }

    int triggerEntries() const { return triggers_->entries; }

    void Frame() {
        ++tick_;
        const bool rising = tick_ % hop_.cycle < hop_.rise;
        bunny_->gameObject().SetLayer(rising ? 12 : 9);
        bunny_->SetVelocity({0, rising ? hop_.speed : -hop_.speed});
        if (bunny_->position().y > kColumnTop) bunny_->SetPosition(hop_.start);
        bunny_->transform().SetLocalScale({1, 1 + 0.05f * static_cast<float>(tick_ % 4), 1});
        for (Rigidbody2D* m : movers_)
            m->MovePosition(m->position() + Vector2{std::sin(static_cast<float>(tick_) * 0.1f) * 0.05f, 0});
        engine_.Frame(0.02);  // one fixed step
    }

  private:
    Engine engine_;
    std::vector<Rigidbody2D*> movers_;
    Rigidbody2D* bunny_ = nullptr;
    TriggerCount* triggers_ = nullptr;
    Hop hop_;
    int tick_ = 0;
};

void StepRunScene(benchmark::State& state, Hop hop) {
    RunScene scene(hop);
    for (int i = 0; i < 100; ++i) scene.Frame();
    const int before = scene.triggerEntries();
    for (auto _ : state) scene.Frame();
    // A bunny that stopped crossing carrots would leave the sweep with nothing to find.
    state.counters["entries_per_100_steps"] =
        100.0 * (scene.triggerEntries() - before) / static_cast<double>(state.iterations());
}

void BM_PhysicsStepRunScene(benchmark::State& state) {
    StepRunScene(state, kSteadyHop);
}
BENCHMARK(BM_PhysicsStepRunScene);

void BM_PhysicsStepLaunchedBunny(benchmark::State& state) {
    StepRunScene(state, kLaunchHop);
}
BENCHMARK(BM_PhysicsStepLaunchedBunny);

void BM_PhysicsOverlapPoint(benchmark::State& state) {
    RunScene scene;
    scene.Frame();
    float x = 0;
    for (auto _ : state) {
        x = x > 10 ? -10 : x + 0.37f;
        benchmark::DoNotOptimize(Physics2D::OverlapPoint({x, 40}, Physics2D::kAllLayers, -10, 10));
    }
}
BENCHMARK(BM_PhysicsOverlapPoint);

}  // namespace

BENCHMARK_MAIN();
