/*
 * Small motion and fading components are driven frame by frame, and the alpha, scale, position or
 * active flag they write is read back. A typical test builds an object, adds what the component
 * works on, sets its fields and then runs frames, where 30 make one second. Some components also
 * act the moment their object is switched on or off, and those tests check without running a
 * frame. Time scale and the random generator are shared beyond one object, so the tests that use
 * them set them explicitly.
 */
#include <gtest/gtest.h>

#include "platform/core/time.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/render/text_mesh.hpp"
#include "platform/system/random.hpp"
#include "platform/ui/image.hpp"
#include "presentation/scr_alphaFade.hpp"
#include "presentation/scr_bgCloud.hpp"
#include "presentation/scr_fadeInOut.hpp"
#include "presentation/scr_moveUpDown.hpp"
#include "presentation/scr_onOffObject.hpp"
#include "presentation/scr_resetAlpha.hpp"
#include "presentation/scr_scaleRing.hpp"
#include "presentation/scr_squashStretch.hpp"
#include "presentation/scr_translateToTarget.hpp"
#include "run/run_world.hpp"

namespace {

using run_test::RunWorld;

class Motion : public RunWorld {
  protected:
    qw::GameObject& Object(const char* name = "thing") { return world.CreateObject(name); }
};

TEST_F(Motion, AlphaFadeWaitsForItsDelayFromTheLastEnabling) {
    qw::GameObject& o = Object();
    auto* sprite = o.AddComponent<qw::SpriteRenderer>();
    auto* fade = o.AddComponent<scr_alphaFade>();
    fade->speed = -1;
    fade->delay = 2;
    Frames(30);  // 1 s
    o.SetActive(false);
    Frames(30);
    o.SetActive(true);  // the delay counts again from here
    // 59 frames are 1.97 s, just short of the delay of 2. Counted from the first enabling, the 30
    // earlier active frames would already have taken it past the delay, and the alpha would have
    // moved.
    Frames(59);
    EXPECT_FLOAT_EQ(sprite->material.color.a, 1);
    // 62 frames since the enabling are 2.07 s, so the fade has begun.
    Frames(3);
    EXPECT_LT(sprite->material.color.a, 1);
}

TEST_F(Motion, AlphaFadeOfSpeedZero) {
    // An image is cross-faded to full at once; anything else keeps its alpha.
    qw::GameObject& pic = Object("pic");
    auto* image = pic.AddComponent<qw::Image>();
    image->color.a = 0.2f;
    pic.AddComponent<scr_alphaFade>()->speed = 0;
    qw::GameObject& label = Object("label");
    auto* text = label.AddComponent<qw::TextMesh>();
    text->color.a = 0.2f;
    label.AddComponent<scr_alphaFade>()->speed = 0;
    // Both start at 0.2, so the picture's 1 can only come from the component, while the label
    // shows that speed zero does nothing to it.
    Frames(3);
    EXPECT_FLOAT_EQ(image->color.a, 1);
    EXPECT_FLOAT_EQ(text->color.a, 0.2f);
}

TEST_F(Motion, AlphaFadePicksTheDrawableInItsOrder) {
    // Beside a world label a renderer's material is skipped for the label's own colour... unless a
    // sprite renderer is there, which comes first.
    qw::GameObject& both = Object("both");
    auto* sprite = both.AddComponent<qw::SpriteRenderer>();
    auto* label = both.AddComponent<qw::TextMesh>();
    both.AddComponent<scr_alphaFade>()->speed = -0.5f;
    qw::GameObject& alone = Object("alone");
    auto* lonely = alone.AddComponent<qw::TextMesh>();
    alone.AddComponent<scr_alphaFade>()->speed = -0.5f;
    // A little over a second at half speed, enough for a visible drop in whichever colour was
    // picked. The other colour must still be exactly 1.
    Frames(31);
    EXPECT_LT(sprite->material.color.a, 1);
    EXPECT_FLOAT_EQ(label->color.a, 1);
    EXPECT_LT(lonely->color.a, 1);
    // For a lone label the text colour fades and the material beside it stays whole, so the two
    // must not be mixed up.
    EXPECT_FLOAT_EQ(lonely->material.color.a, 1);
}

TEST_F(Motion, AlphaFadeIsNotClamped) {
    qw::GameObject& o = Object();
    auto* sprite = o.AddComponent<qw::SpriteRenderer>();
    o.AddComponent<scr_alphaFade>()->speed = -1;
    // Three seconds at speed -1 carry the alpha from 1 to below -1. A floor at 0 would stop it
    // there, so code that reads this alpha has to expect values outside 0 to 1.
    Frames(90);
    EXPECT_LT(sprite->material.color.a, -1);
}

TEST_F(Motion, FadeInOutOfSpeedZeroHoldsHalf) {
    qw::GameObject& o = Object();
    auto* sprite = o.AddComponent<qw::SpriteRenderer>();
    o.AddComponent<scr_fadeInOut>()->speed = 0;
    Frames(10);
    // A sprite starts opaque, so 0.5 shows that the component writes the middle value even when it
    // does not move.
    EXPECT_FLOAT_EQ(sprite->material.color.a, 0.5f);
}

TEST_F(Motion, ResetAlphaMakesItsDrawableOpaqueKeepingTheColour) {
    qw::GameObject& o = Object();
    auto* text = o.AddComponent<qw::TextMesh>();
    text->color = {0.3f, 0.4f, 0.5f, 0};
    // The object is off before the component is added, so switching it on is the first enabling
    // the component sees. No frame follows: the reset belongs to the enabling itself.
    o.SetActive(false);
    o.AddComponent<scr_resetAlpha>();
    o.SetActive(true);
    EXPECT_EQ(text->color, (qw::Color{0.3f, 0.4f, 0.5f, 1}));
}

TEST_F(Motion, ScaleRingApproachesItsTargetAndLeavesOneWellAboveIt) {
    struct Case {
        float start;
        bool grows;
    } const cases[] = {{0.5f, true}, {2.2f, false}};
    for (const Case& c : cases) {
        qw::GameObject& o = Object();
        o.transform().SetLocalScale({c.start, c.start, 1});
        auto* ring = o.AddComponent<scr_scaleRing>();
        ring->targetScale = 2;
        ring->speed = 3;
        Frames(30);
        const float x = o.transform().localScale().x;
        if (c.grows) {
            EXPECT_GT(x, c.start);
            EXPECT_LT(x, 2.0f);
        } else {
            EXPECT_FLOAT_EQ(x, c.start);
        }
    }
}

TEST_F(Motion, SquashStretchKeepsAPositiveWidthFacingEitherWay) {
    for (float facing : {1.0f, -1.0f}) {
        qw::GameObject& o = Object();
        o.transform().SetLocalScale({facing, 1, 1});
        o.AddComponent<scr_squashStretch>();
        // Checked after each of the 60 frames, since a squash could dip below zero in between and
        // be positive again at the end. The start at -1 shows that a mirrored object loses its
        // mirroring from the first frame.
        for (int i = 0; i < 60; ++i) {
            Frames(1);
            EXPECT_GT(o.transform().localScale().x, 0);
        }
    }
}

TEST_F(Motion, MoveUpDownStandsStillAtTimeScaleZeroAndRestartsFromItsPlace) {
    qw::GameObject& o = Object();
    o.transform().SetLocalPosition({1, 2, 0});
    auto* drift = o.AddComponent<scr_moveUpDown>();
    drift->limitX = drift->limitY = 0.5f;
    Frames(5);
    // This place is kept for an exact comparison: at time scale 0 the frames still run, but must
    // not shift the object at all.
    const qw::Vector3 moved = o.transform().localPosition();
    EXPECT_NE(moved, (qw::Vector3{1, 2, 0}));
    qw::Time::SetTimeScale(0);
    Frames(5);
    EXPECT_EQ(o.transform().localPosition(), moved);
    // Time scale is set through a static call rather than on this world, so it goes back to 1
    // before the test moves on.
    qw::Time::SetTimeScale(1);
    o.SetActive(false);
    o.SetActive(true);
    // Switching on restores the place from before the drift, without a frame. Otherwise each off
    // and on would start from a displaced point and the object would wander.
    EXPECT_EQ(o.transform().localPosition(), (qw::Vector3{1, 2, 0}));
}

TEST_F(Motion, TranslateToTargetDisabledHalfwayReturnsAtOnce) {
    for (bool local : {false, true}) {
        qw::GameObject& parent = Object("parent");
        parent.transform().SetPosition({10, 0, 0});
        qw::GameObject& o = world.CreateObject("mover");
        // With false the child keeps its local origin, so in the world it sits on the parent at
        // (10, 0, 0), the place it must return to.
        o.transform().SetParent(&parent.transform(), false);
        auto* move = o.AddComponent<scr_translateToTarget>();
        move->destination = {0, 8, 0};
        move->speed = 2;
        move->localTransform = local;
        Frames(10);
        // The parent's y is 0, so local and world height agree and the same check serves both
        // modes. Ten frames are a third of a second, well before the target at 8.
        EXPECT_GT(o.transform().localPosition().y, 1);
        o.SetActive(false);
        EXPECT_EQ(o.transform().position(), (qw::Vector3{10, 0, 0}));
    }
}

TEST_F(Motion, BgCloudNeverDrawsItsLastSprite) {
    // A fixed seed makes the 200 draws below the same on each run.
    qw::Random::InitState(7);
    scr_player& bunny = SpawnBunny({0, 0, 0});
    qw::GameObject& o = Object("cloud");
    auto* r = o.AddComponent<qw::SpriteRenderer>();
    auto* cloud = o.AddComponent<scr_bgCloud>();
    for (const char* name : {"a", "b", "c"}) {
        qw::SpriteRef ref;
        ref.name = name;
        cloud->currentSprite.push_back(ref);
    }
    Frames(1);
    // Without seeing "b", a component that keeps picking "a" would pass as well.
    bool sawB = false;
    for (int i = 0; i < 200; ++i) {
        cloud->ResetPosition();
        EXPECT_NE(r->sprite.name, "c");
        sawB = sawB || r->sprite.name == "b";
        const float y = o.transform().position().y;
        // With the bunny at height 0 the new height is drawn between 40 and 80 above it, both ends
        // allowed.
        EXPECT_GE(y, 40);
        EXPECT_LE(y, 80);
    }
    EXPECT_TRUE(sawB);
    // Left far below the bunny, it moves back above it.
    bunny.transform().SetPosition({0, 300, 0});
    Frames(1);
    EXPECT_GE(o.transform().position().y, 340);
}

TEST_F(Motion, OnOffObjectAtItsBounds) {
    struct Case {
        float bunnyY;
        bool startActive;
        bool endActive;
    } const cases[] = {
        {10, true, true},  {10, false, false},  // exactly at yEnable: unchanged
        {20, true, true},  {20, false, false},  // exactly at yDisable: unchanged
        {15, false, true}, {25, true, false},  {5, true, true}, {5, false, false},
    };
    for (const Case& c : cases) {
        scr_player& bunny = SpawnBunny({0, c.bunnyY, 0});
        qw::GameObject& target = Object("target");
        target.SetActive(c.startActive);
        auto* sw = Object("switch").AddComponent<scr_onOffObject>();
        sw->myObject = qw::Ref<qw::GameObject>(&target);
        sw->yEnable = 10;
        sw->yDisable = 20;
        Frames(2);
        EXPECT_EQ(target.activeSelf(), c.endActive) << c.bunnyY << " " << c.startActive;
        // The bunny and the switch are removed, and a frame is run, before the next case.
        // Otherwise an old bunny at another height or an old switch could take part in it.
        qw::Destroy(bunny.gameObject());
        qw::Destroy(sw->gameObject());
        Frames(1);
    }
}

}  // namespace
