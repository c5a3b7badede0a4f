// Cost of one physics step of a run-sized scene: about a hundred bodies (platforms still and
// moving, pickups' trigger areas, falling carrots and the bunny) with contacts begun and
// delivered, and of the pointer's point query.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "platform/assets/project_settings.hpp"
#include "platform/engine/engine.hpp"
#include "platform/physics/box_collider2d.hpp"
#include "platform/physics/circle_collider2d.hpp"
#include "platform/physics/physics2d.hpp"
#include "platform/physics/physics_system.hpp"
#include "platform/physics/register_physics.hpp"
#include "platform/physics/rigidbody2d.hpp"

namespace {

using namespace qw;

class RunScene {
  public:
    RunScene() {
        RegisterPhysicsTypes();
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
        bunny.transform().SetPosition(Vector2{-12, 2});
        bunny_ = bunny.AddComponent<Rigidbody2D>();
        bunny_->SetBullet(true);
        bunny_->SetGravityScale(0);
        bunny.AddComponent<BoxCollider2D>();
    }

    void Frame() {
        ++tick_;
        const bool rising = tick_ % 40 < 15;
        bunny_->gameObject().SetLayer(rising ? 12 : 9);
        bunny_->SetVelocity({0, rising ? 30.0f : -30.0f});
        bunny_->transform().SetLocalScale({1, 1 + 0.05f * static_cast<float>(tick_ % 4), 1});
        for (Rigidbody2D* m : movers_)
            m->MovePosition(m->position() + Vector2{std::sin(static_cast<float>(tick_) * 0.1f) * 0.05f, 0});
        engine_.Frame(0.02);  // one fixed step
    }

  private:
    Engine engine_;
    std::vector<Rigidbody2D*> movers_;
    Rigidbody2D* bunny_ = nullptr;
    int tick_ = 0;
};

void BM_PhysicsStepRunScene(benchmark::State& state) {
    RunScene scene;
    for (int i = 0; i < 100; ++i) scene.Frame();
    for (auto _ : state) scene.Frame();
}
BENCHMARK(BM_PhysicsStepRunScene);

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
