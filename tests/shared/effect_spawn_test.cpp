/*
 * Checks that effect copies are reused once they have played out, and that a render queue set on
 * an effect reaches its children too. The fixture installs the effects stepper on the engine and
 * builds a two-level template, a particle system with a sprite below it. Tests spawn copies from
 * it and run frames to let them play.
 */
#include "shared/effect_spawn.hpp"

#include <gtest/gtest.h>

#include "app/register_types.hpp"
#include "platform/effects/effects_stepper.hpp"
#include "platform/effects/particle_system.hpp"
#include "platform/engine/engine.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "support/allocation_counter.hpp"

namespace {

class EffectCopies : public ::testing::Test {
  protected:
    EffectCopies() {
        qw::app::RegisterAllTypes();
        qw::EffectsStepper::Install(engine);
        burst = &world.CreateTemplate("burst");
        auto* p = burst->AddComponent<qw::ParticleSystem>();
        // Emission lasts 0.5 s and a particle lives 0.5 s, so a copy is played out after about 1
        // s, or 30 frames of 1/30 s. The test's 60 frames leave twice that.
        p->looping = false;
        p->duration = 0.5f;
        p->startLifetime = qw::FloatRange{0.5f};
        p->emissionRate = 40;
        world.CreateTemplate("glow", burst).AddComponent<qw::SpriteRenderer>();
    }
    // Copies carry the template's name, and inactive ones still count, so a result of 2 after a
    // third spawn proves that no new copy was made.
    int Copies() const {
        int n = 0;
        for (qw::GameObject* r : world.roots()) n += r->name == "burst" ? 1 : 0;
        return n;
    }

    qw::Engine engine;
    qw::World& world = engine.world();
    qw::GameObject* burst = nullptr;
};

TEST_F(EffectCopies, APlayedOutCopyIsTakenAgainWithoutAllocating) {
    qw::GameObject& first = SpawnEffect(*burst, {1, 2, 3});
    EXPECT_EQ(first.transform().position(), (qw::Vector3{1, 2, 3}));
    qw::GameObject& second = SpawnEffect(*burst, {4, 5, 6});
    EXPECT_NE(&first, &second) << "the first still plays";
    EXPECT_EQ(Copies(), 2);
    engine.Frame(1.0 / 30);
    EXPECT_TRUE(first.activeSelf()) << "a copy still playing stays in the scene";
    for (int i = 0; i < 60; ++i) engine.Frame(1.0 / 30);
    EXPECT_FALSE(first.activeSelf()) << "played out, the copy removes itself from the scene";
    EXPECT_FALSE(second.activeSelf());

    // Counting starts at construction, so the counter is made right before the spawn and read
    // right after it, ahead of the other checks.
    qw::test::AllocationCounter counter;
    qw::GameObject& again = SpawnEffect(*burst, {7, 8, 9});
    EXPECT_EQ(counter.Count(), 0u);
    EXPECT_TRUE(&again == &first || &again == &second);
    EXPECT_EQ(again.transform().position(), (qw::Vector3{7, 8, 9}));
    EXPECT_TRUE(again.activeSelf());
    EXPECT_TRUE(again.GetComponent<qw::ParticleSystem>()->isEmitting()) << "it plays afresh";
    EXPECT_EQ(Copies(), 2);
}

TEST_F(EffectCopies, RenderQueueReachesEveryRendererOfTheEffect) {
    qw::GameObject& e = SpawnEffect(*burst, {});
    SetEffectRenderQueue(e, 100000000);
    EXPECT_EQ(e.GetComponent<qw::ParticleSystem>()->material.renderQueue, 100000000);
    // The sprite sits on the child, so this holds only if the setter goes below the root object.
    EXPECT_EQ(e.children()[0]->GetComponent<qw::SpriteRenderer>()->material.renderQueue, 100000000);
}

}  // namespace
