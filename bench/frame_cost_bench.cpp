// Cost of one frame of behaviours and physics for a run-like scene of 300 active objects, and the
// heap allocations a steady frame makes: none. The mix is the run's: one bullet bunny hopping up
// through the platforms and landing on them, platforms still and moving (kinematic, a quarter of
// them), carrot triggers on every platform (riding along on the moving ones), and scenery that
// only has behaviours.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

#include "frame_counters.hpp"
#include "platform/assets/project_settings.hpp"
#include "platform/core/component.hpp"
#include "platform/core/registry.hpp"
#include "platform/core/time.hpp"
#include "platform/core/world.hpp"
#include "platform/engine/engine.hpp"
#include "platform/physics/box_collider2d.hpp"
#include "platform/physics/circle_collider2d.hpp"
#include "platform/physics/physics_system.hpp"
#include "platform/physics/rigidbody2d.hpp"
#include "platform/system/log.hpp"

namespace {

constexpr int kObjects = 300;
constexpr int kRows = 20;        // two platforms a row
constexpr float kRowHeight = 4;  // the chain's smallest gap
constexpr int kCarrotsPerPlatform = 2;

// Moves its object up and down, like a drifting cloud in the scenery.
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

// Drifts its kinematic body from side to side through MovePosition, one move a step.
class Drifter : public qw::Component {
  public:
    int tick = 0;
    void Start() override { rb_ = gameObject().GetComponent<qw::Rigidbody2D>(); }
    void FixedUpdate() override {
        ++tick;
        const float h = qw::Time::fixedDeltaTime();
        rb_->MovePosition(rb_->position() + qw::Vector2{std::cos(static_cast<float>(tick) * h) * h, 0});
    }

  private:
    qw::Rigidbody2D* rb_ = nullptr;
};

int g_carrotsTouched = 0;

// Counts the bunny passing through, as a carrot would before it is collected.
class Carrot : public qw::Component {
  public:
    void OnTriggerEnter2D(qw::GameObject&) override { ++g_carrotsTouched; }
};

// The bunny's hop: rise on layer 12 through the platforms above, fall on layer 9 until a
// landing, squash a few steps, launch again. At the top of the column it starts over at the
// bottom, as a rescue would put it back.
class Hopper : public qw::Component {
  public:
    enum class Phase { Rising, Falling, Squashing };
    Phase hop = Phase::Falling;
    int count = 0;
    int landings = 0;
    void Start() override { rb_ = gameObject().GetComponent<qw::Rigidbody2D>(); }
    void FixedUpdate() override {
        const float steer = 0.5f * std::sin(qw::Time::time());
        const float vx = (steer - rb_->position().x) / qw::Time::fixedDeltaTime();
        ++count;
        switch (hop) {
            case Phase::Rising:
                rb_->SetVelocity({vx, 30});
                if (count >= 10) Enter(Phase::Falling, 9);  // the apex lies between two rows
                break;
            case Phase::Falling:
                rb_->SetVelocity({vx, -37.5f});
                if (rb_->position().y < -5) rb_->SetPosition({0, 2});
                break;
            case Phase::Squashing:
                rb_->SetVelocity({});
                if (count >= 5) Enter(Phase::Rising, 12);
                break;
        }
        if (rb_->position().y > kRowHeight * (kRows - 1)) {
            rb_->SetPosition({0, 2});
            Enter(Phase::Falling, 9);
        }
    }
    void OnCollisionEnter2D(qw::GameObject&) override {
        if (hop != Phase::Falling) return;
        ++landings;
        Enter(Phase::Squashing, 9);
    }

  private:
    qw::Rigidbody2D* rb_ = nullptr;
    void Enter(Phase p, int layer) {
        hop = p;
        count = 0;
        gameObject().SetLayer(layer);
    }
};

void RegisterBenchTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    qw::Registry::Type<Bobber>("BenchBobber").Field("phase", &Bobber::phase);
    qw::Registry::Type<Ticker>("BenchTicker").Method("Tick", &Ticker::Tick);
    qw::Registry::Type<Drifter>("BenchDrifter");
    qw::Registry::Type<Carrot>("BenchCarrot");
    qw::Registry::Type<Hopper>("BenchHopper");
}

qw::GameObject& Object(qw::World& world, const std::string& name, qw::Vector2 at) {
    auto& o = world.CreateObject(name);
    o.transform().SetPosition(at);
    if (world.objectCount() % 3 == 0) o.AddComponent<Ticker>();
    return o;
}

Hopper& BuildScene(qw::World& world) {
    auto& bunny = Object(world, "Bunny", {0, 2});
    bunny.SetLayer(9);
    auto* rb = bunny.AddComponent<qw::Rigidbody2D>();
    rb->SetBullet(true);
    rb->SetGravityScale(0);
    bunny.AddComponent<qw::BoxCollider2D>();
    auto* hopper = bunny.AddComponent<Hopper>();

    for (int i = 0; i < 2 * kRows; ++i) {
        // One platform under the bunny's column, one off to the side; every fourth one moves.
        const float x = i % 2 == 0 ? 0.0f : (i % 4 == 1 ? -8.0f : 8.0f);
        auto& platform =
            Object(world, "Platform" + std::to_string(i), {x, kRowHeight * static_cast<float>(i / 2)});
        platform.SetLayer(8);
        if (i % 4 == 0) {
            auto* mover = platform.AddComponent<qw::Rigidbody2D>();
            mover->SetBodyType(qw::RigidbodyType2D::Kinematic);
            platform.AddComponent<Drifter>();
        }
        platform.AddComponent<qw::BoxCollider2D>()->SetSize({4, 0.5f});
        for (int c = 0; c < kCarrotsPerPlatform; ++c) {
            auto& carrot =
                Object(world, "Carrot",
                       platform.transform().position().xy() + qw::Vector2{c == 0 ? -1.2f : 1.2f, 0.8f});
            carrot.transform().SetParent(&platform.transform());
            auto* area = carrot.AddComponent<qw::CircleCollider2D>();
            area->SetRadius(0.3f);
            area->SetIsTrigger(true);
            carrot.AddComponent<Carrot>();
        }
    }
    for (int i = 0; world.objectCount() < static_cast<std::size_t>(kObjects); ++i) {
        auto& scenery = Object(world, "Scenery" + std::to_string(i),
                               {static_cast<float>(i % 20) - 10, static_cast<float>(i / 20) * 8});
        scenery.AddComponent<Bobber>();
    }
    return *hopper;
}

void BM_FrameOfARunScene(benchmark::State& state) {
    qw::Debug::SetEcho(false);
    RegisterBenchTypes();
    qw::Engine engine;
    qw::ProjectSettings::SetActive(
        qw::ProjectSettings::Load(std::string(QW_ASSETS) + "/config/project.json"));
    engine.AddSystem(std::make_unique<qw::PhysicsSystem>(engine.world(), qw::ProjectSettings::Active()));
    Hopper& bunny = BuildScene(engine.world());
    for (int i = 0; i < 60; ++i) engine.Frame(1.0 / 30.0);  // settle: starts, first calls

    const int landingsBefore = bunny.landings;
    const int carrotsBefore = g_carrotsTouched;
    qw::bench::MeasureFrames(state, engine);
    // A bunny that stopped landing would leave the physics with nothing to do.
    const double frames = static_cast<double>(state.iterations());
    state.counters["landings_per_100_frames"] = 100.0 * (bunny.landings - landingsBefore) / frames;
    state.counters["carrots_per_100_frames"] = 100.0 * (g_carrotsTouched - carrotsBefore) / frames;
}
BENCHMARK(BM_FrameOfARunScene)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
