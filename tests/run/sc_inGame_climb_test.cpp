// The climb in the run scene as it ships: the chain, the water and the end of a run.
#include <gtest/gtest.h>

#include "platform/effects/animator.hpp"
#include "platform/effects/effects_stepper.hpp"
#include "platform/ui/button.hpp"
#include "run/player_rides.hpp"
#include "run/scr_ctrlWater.hpp"
#include "run/scr_lvlCreator.hpp"
#include "run/scr_water.hpp"
#include "run_scene.hpp"

namespace run_test {
namespace {

// Plays the shipped scene with the autoplay bot on, so the bunny climbs without any input from the
// tests.
class SceneClimb : public RunScene {
  protected:
    // The game steps animators and particles as well.
    SceneClimb() : RunScene(true) { qw::EffectsStepper::Install(*engine); }
    // Out of the market and hopping.
    void Play() {
        // Waits at most 120 frames, 4 s of game time, for the mode to change. A failed ASSERT
        // leaves only this helper, so the calling test still carries on.
        for (int i = 0; i < 120 && scr_sceneManager::gameMode != mode::ingame; ++i) Frames(1);
        ASSERT_EQ(scr_sceneManager::gameMode, mode::ingame);
    }
};

TEST_F(SceneClimb, TheChainTakesOverAboveTheStart) {
    const scr_lvlCreator* chain = scr_lvlCreator::instance();
    ASSERT_NE(chain, nullptr);
    EXPECT_GE(chain->platformsPool.size(), 60u);
    Play();
    // 20 s of climbing, for the bunny to get past the start and into the chain's own platforms.
    Frames(600);
    int inUse = 0;
    for (const auto& p : chain->platformsPool) inUse += p->activeSelf() ? 1 : 0;
    EXPECT_GE(inUse, 5);
    EXPECT_GT(scr_player::instance()->score, 40);
}

TEST_F(SceneClimb, TheWaterSwallowsTheBunnyAndOffersAnotherRun) {
    qw::GameObject& surface = At("water/waterSurface");
    qw::GameObject& panel = At("Canvas/GRP_gameOver");
    qw::GameObject& dialog = At("Canvas/GRP_continue");
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_FALSE(dialog.activeSelf());
    Play();
    scr_player& bunny = *scr_player::instance();
    // The spot is measured from where the surface is now and kept, because the splash is later
    // compared with it.
    const qw::Vector3 under = surface.transform().position() - qw::Vector3{0, 3, 0};
    bunny.transform().SetPosition(under);
    Frames(2);
    EXPECT_EQ(scr_sceneManager::gameMode, mode::dead);
    EXPECT_TRUE(dialog.activeInHierarchy()) << "the continue dialog comes first";
    EXPECT_FALSE(panel.activeSelf());
    // Answering no is what brings up the game over panel; until then only the dialog is shown.
    Get<qw::Button>("Canvas/GRP_continue/dialogBox/btn_no").Click();
    Frames(1);
    EXPECT_FALSE(dialog.activeSelf());
    EXPECT_TRUE(panel.activeInHierarchy());
    // The splash, a little above where the bunny went in (the other copies wait switched off).
    const qw::GameObject* splash = nullptr;
    for (qw::GameObject* r : engine->world().roots())
        if (r->name == "prtcl_dive" && r->activeSelf()) splash = r;
    ASSERT_NE(splash, nullptr);
    // One unit above the entry point, which is 2 below the surface as it was measured.
    EXPECT_NEAR(splash->transform().position().y, under.y + 1, 0.5f);

    Get<qw::Button>("Canvas/GRP_gameOver/panel/btn_again").Click();
    Frames(1);
    EXPECT_EQ(scr_sceneManager::gameMode, mode::market) << "a fresh run begins in the market";
    // The panel is looked up again by path, so the check does not rest on the reference taken
    // during the run that has ended.
    EXPECT_FALSE(At("Canvas/GRP_gameOver").activeSelf());
}

TEST_F(SceneClimb, RidesShowTheirLooksAndEndInAPoof) {
    Play();
    scr_player& bunny = *scr_player::instance();
    const qw::Animator& look = Get<qw::Animator>("bunny/bunnySprite");
    StartKangarooRide(bunny);
    Frames(2);
    EXPECT_TRUE(look.IsInState("kangaroo") || look.IsInState("kangarooJump")) << look.stateName();
    // The flight replaces the ride that is still running, so the look must change straight from
    // kangaroo to owl.
    StartOwlFlight(bunny);
    Frames(2);
    EXPECT_TRUE(look.IsInState("owl")) << look.stateName();
    // One more than the plain milage of 100, so the flight ends within the next frames.
    bunny.score += 101;
    Frames(2);
    EXPECT_FALSE(bunny.owlMode);
    int poofs = 0;
    for (qw::GameObject* r : engine->world().roots())
        poofs += r->name == "prtcl_owlPoof" && r->activeSelf() ? 1 : 0;
    EXPECT_EQ(poofs, 1);
    // The animator gets two more frames to leave the owl state after the flight is over.
    Frames(2);
    EXPECT_FALSE(look.IsInState("owl")) << look.stateName();
}

}  // namespace
}  // namespace run_test
