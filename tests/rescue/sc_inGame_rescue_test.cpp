// The continue dialog and the whale in the run scene as it ships: the buttons, the carrot-pack
// page, the whale's seat and fountain, the panels that end a run.
#include <gtest/gtest.h>

#include "platform/effects/animator.hpp"
#include "platform/effects/effects_stepper.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/text.hpp"
#include "profile/scr_playerProfile.hpp"
#include "run/player_rides.hpp"
#include "run/run_scene.hpp"
#include "rescue/scr_rescueMe.hpp"
#include "rescue/scr_whale.hpp"

namespace run_test {
namespace {

class SceneRescue : public RunScene {
  protected:
    SceneRescue() : RunScene(true) {
        qw::EffectsStepper::Install(*engine);
        scr_playerProfile::counter_gamesContinued = 0;
        scr_playerProfile::rated = false;
        scr_playerProfile::ratingSteps = 0;
    }
    ~SceneRescue() override {
        scr_playerProfile::counter_gamesContinued = 0;
        scr_playerProfile::carrots = 0;
        scr_playerProfile::ratingSteps = 0;
    }
    void FallIn(int carrots) {
        for (int i = 0; i < 120 && scr_sceneManager::gameMode != mode::ingame; ++i) Frames(1);
        ASSERT_EQ(scr_sceneManager::gameMode, mode::ingame);
        scr_playerProfile::carrots = carrots;
        scr_player& bunny = *scr_player::instance();
        bunny.transform().SetPosition(At("water/waterSurface").transform().position() - qw::Vector3{0, 3, 0});
        Frames(2);
        ASSERT_TRUE(At("Canvas/GRP_continue").activeInHierarchy());
    }
    void Click(const char* path) { Get<qw::Button>(path).Click(); }
    static int CountActive(const qw::GameObject& o, const char* name) {
        int n = o.name == name && o.activeInHierarchy() ? 1 : 0;
        for (const qw::GameObject* c : o.children()) n += CountActive(*c, name);
        return n;
    }
};

TEST_F(SceneRescue, ShortOfCarrotsThePackPageLeadsBackAndTheWhaleCarriesTheBunnyUp) {
    FallIn(24);
    const qw::Text& price = Get<qw::Text>("Canvas/GRP_continue/dialogBox/price/displayWhaleCost");
    EXPECT_EQ(price.text, "-25 carrots");
    EXPECT_FALSE(At("Canvas/GRP_continue/dialogBox/videoBox").activeSelf()) << "no video has loaded";

    Click("Canvas/GRP_continue/dialogBox/btn_yes");
    Frames(1);
    const qw::Text& notEnough = Get<qw::Text>("Canvas/GRP_continue/carrotShop/lbl_notEnoughCarrots");
    EXPECT_TRUE(At("Canvas/GRP_continue/carrotShop").activeInHierarchy());
    EXPECT_FALSE(At("Canvas/GRP_continue/dialogBox").activeSelf());
    EXPECT_EQ(notEnough.color.a, 1);
    Click("Canvas/GRP_continue/carrotShop/pack_small/btn_get");
    EXPECT_EQ(scr_playerProfile::carrots, 124);
    EXPECT_EQ(notEnough.color.a, 0) << "the message goes once a pack is in";
    Click("Canvas/GRP_continue/carrotShop/btn_done");
    EXPECT_FALSE(At("Canvas/GRP_continue/carrotShop").activeSelf());
    EXPECT_TRUE(At("Canvas/GRP_continue/dialogBox").activeSelf());

    scr_player& bunny = *scr_player::instance();
    StartKangarooRide(bunny);
    Click("Canvas/GRP_continue/dialogBox/btn_yes");
    EXPECT_EQ(scr_sceneManager::gameMode, mode::whale);
    EXPECT_EQ(scr_playerProfile::carrots, 99);
    Frames(10);
    const qw::GameObject& whale = scr_whale::instance()->gameObject();
    const qw::Vector3 surface = At("water/waterSurface").transform().position();
    EXPECT_NEAR(whale.transform().position().y, surface.y + 1, 1e-3);
    EXPECT_NEAR(bunny.transform().position().x, At("whale/bunnyPlacer").transform().position().x, 1e-3);
    EXPECT_FALSE(bunny.kangarooMode);
    EXPECT_FALSE(Get<qw::Animator>("bunny/bunnySprite").GetBool("kangarooMode"));
    int poofs = 0;
    for (qw::GameObject* r : engine->world().roots()) poofs += CountActive(*r, "prtcl_kangarooPoof");
    EXPECT_EQ(poofs, 0) << "the ride ends without its poof";
    Frames(40);
    EXPECT_EQ(scr_sceneManager::gameMode, mode::ingame);
    EXPECT_EQ(CountActive(whale, "prtcl_fountain"), 1);
    EXPECT_TRUE(whale.activeSelf());
}

TEST_F(SceneRescue, DecliningAGoodRunAsksForARatingThenShowsTheGameOverPanel) {
    FallIn(0);
    scr_player::instance()->score = 150;
    Click("Canvas/GRP_continue/dialogBox/btn_no");
    EXPECT_TRUE(At("Canvas/GRP_rateMe").activeSelf());
    EXPECT_FALSE(At("Canvas/GRP_gameOver").activeSelf());
    Click("Canvas/GRP_rateMe/panel/btn_notNow");
    EXPECT_FALSE(At("Canvas/GRP_rateMe").activeSelf());
    EXPECT_TRUE(At("Canvas/GRP_gameOver").activeSelf());
    EXPECT_EQ(scr_playerProfile::ratingSteps, 100);
    Click("Canvas/GRP_gameOver/panel/btn_menu");
    Frames(1);  // the menu scene may not exist in this build; the run scene stays then
}

}  // namespace
}  // namespace run_test
