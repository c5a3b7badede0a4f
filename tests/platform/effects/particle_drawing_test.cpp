// Particles as the render system draws them: centred sprites of their size, tinted by their
// colour over life and the material, sorted as one renderer.
#include <gtest/gtest.h>

#include "platform/core/registry.hpp"
#include "platform/effects/effects_stepper.hpp"
#include "platform/effects/particle_system.hpp"
#include "platform/render/render_fixture.hpp"

namespace qw::test {
namespace {

class ParticleDrawing : public RenderTest {
  protected:
    void SetUp() override {
        RenderTest::SetUp();
        qw::Registry::RegisterQueued();
        EffectsStepper::Install(*engine_);
    }
    // One still particle of `size` units at `at`, out from the first frame.
    ParticleSystem& One(const char* sprite, Vector3 at, float size) {
        GameObject& o = world().CreateObject("Effect", nullptr, false);
        o.transform().SetPosition(at);
        auto* p = o.AddComponent<ParticleSystem>();
        p->sprite.name = sprite;
        p->emissionRate = 0;
        p->startSpeed = 0;
        p->startSize = size;
        p->startLifetime = 10;
        p->bursts = {{0, 1, 1}};
        world().ActivateCreated(o);
        engine_->Frame(1.0 / 30.0);
        return *p;
    }
};

const Rgba kRed{255, 0, 0, 255}, kBlack{0, 0, 0, 255}, kBlue{0, 0, 255, 255};

TEST_F(ParticleDrawing, CentredSizedAndTinted) {
    MakeCamera();
    // The screen is 10 x 15 units at 16 pixels each; the origin is at pixel (80, 120).
    ParticleSystem& p = One("feet", {0, 0, 0}, 2);  // its sprite pivots at its feet; particles centre anyway
    EXPECT_EQ(Draw(80, 120), (Rgba{0, 255, 0, 255}));
    EXPECT_EQ(PixelAt(80 + 14, 120 - 14), (Rgba{0, 255, 0, 255}));  // two units across: a unit each way
    EXPECT_EQ(PixelAt(80 + 18, 120), kBlack);
    EXPECT_EQ(PixelAt(80, 120 - 18), kBlack);

    p.startColor = p.endColor = {1, 0, 0, 1};
    p.sprite.name = "white";
    EXPECT_EQ(Draw(80, 120), kRed);
    p.material.color = {0, 0, 0, 1};
    EXPECT_EQ(Draw(80, 120), kBlack);
    p.material.color = {1, 1, 1, 0};  // the material's alpha hides it
    EXPECT_EQ(Draw(80, 120), kBlack);
}

TEST_F(ParticleDrawing, SortedAgainstSprites) {
    MakeCamera();
    ParticleSystem& p = One("red", {0, 0, 0}, 1);
    MakeSprite("blue", {0, 0, 0}, 0);
    EXPECT_EQ(Draw(80, 120), kBlue);  // enabled later, drawn later
    p.sortingOrder = 1;
    EXPECT_EQ(Draw(80, 120), kRed);
    p.sortingOrder = 0;
    p.material.renderQueue = 100000000;  // over everything, as a breaking rock's effect asks
    EXPECT_EQ(Draw(80, 120), kRed);
}

TEST_F(ParticleDrawing, BoundsFollowTheParticles) {
    MakeCamera();
    ParticleSystem& p = One("red", {20, 0, 0}, 2);  // off the screen to the right
    Rect box;
    ASSERT_TRUE(p.GetBounds(box));
    EXPECT_TRUE(box.Contains({20, 0}));
    EXPECT_GE(box.width, 2);
    EXPECT_FALSE(p.isVisible());
    p.transform().SetPosition({0, 0, 0});  // local particles come along
    EXPECT_TRUE(p.isVisible());
    p.Clear();
    EXPECT_FALSE(p.GetBounds(box));
}

}  // namespace
}  // namespace qw::test
