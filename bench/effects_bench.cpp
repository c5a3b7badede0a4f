// Cost of stepping the effects of a busy moment of a run: a dozen particle effects with full
// pools and a few animators changing state, and the heap allocations of such a frame (none).
#include <benchmark/benchmark.h>

#include "frame_counters.hpp"
#include "platform/core/registry.hpp"
#include "platform/core/world.hpp"
#include "platform/effects/effects_stepper.hpp"
#include "platform/effects/particle_system.hpp"
#include "platform/engine/engine.hpp"
#include "platform/system/log.hpp"

namespace {

void AddEffects(qw::World& world, int count) {
    for (int i = 0; i < count; ++i) {
        qw::GameObject& o = world.CreateObject("Effect" + std::to_string(i), nullptr, false);
        auto* p = o.AddComponent<qw::ParticleSystem>();
        p->emissionRate = 60;
        p->startLifetime = {0.5f, 1.0f};
        p->spreadAngle = 360;
        p->gravityModifier = 0.5f;
        p->drag = 1;
        p->maxParticles = 64;
        p->worldSpace = i % 2 == 0;
        p->bursts = {{0, 10, 20}};
        p->duration = 1;
        world.ActivateCreated(o);
    }
}

void BM_EffectsFrame(benchmark::State& state) {
    qw::Debug::SetEcho(false);
    qw::Registry::RegisterQueued();
    qw::Engine engine;
    qw::EffectsStepper::Install(engine);
    AddEffects(engine.world(), static_cast<int>(state.range(0)));
    for (int i = 0; i < 60; ++i) engine.Frame(1.0 / 30.0);  // pools full, cycles turning

    qw::bench::MeasureFrames(state, engine);
}
BENCHMARK(BM_EffectsFrame)->Arg(12)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
