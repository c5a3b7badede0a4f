// The continue dialog and the whale in the run scene as it ships: the buttons, the carrot-pack
// page, the whale's seat and fountain, the panels that end a run.
#include <gtest/gtest.h>

#include "platform/effects/animator.hpp"
#include "platform/effects/effects_stepper.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/ui_layout.hpp"
#include "platform/ui/ui_system.hpp"
#include "profile/scr_playerProfile.hpp"
#include "rescue/scr_rescueMe.hpp"
#include "rescue/scr_whale.hpp"
#include "run/player_rides.hpp"
#include "run/run_scene.hpp"

namespace run_test {
namespace {

// The continue count, the balance and the rating countdown are statics that outlive a test, so
// they are put back around each one; a count of zero is what makes the first fall cost 25.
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
        // Gives the scene up to 120 frames to reach play. The balance is set after that, so
        // nothing that happens while the scene starts can change it.
        for (int i = 0; i < 120 && scr_sceneManager::gameMode != mode::ingame; ++i) Frames(1);
        ASSERT_EQ(scr_sceneManager::gameMode, mode::ingame);
        scr_playerProfile::carrots = carrots;
        scr_player& bunny = *scr_player::instance();
        // Puts the bunny 3 units under the surface and lets two frames pass, so the scene itself
        // notices the fall and opens the dialog.
        bunny.transform().SetPosition(At("water/waterSurface").transform().position() - qw::Vector3{0, 3, 0});
        Frames(2);
        ASSERT_TRUE(At("Canvas/GRP_continue").activeInHierarchy());
    }
    // Fires the button directly, without a screen position. Whether a finger reaches it is what
    // ChoiceTaps checks.
    void Click(const char* path) { Get<qw::Button>(path).Click(); }
    // Counts matches in the object and everything below it. An object under a switched-off parent
    // does not count, even if its own switch is on.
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
    // The small pack adds 100, 24 + 100 = 124, and the 25 paid further down leave 99.
    EXPECT_EQ(scr_playerProfile::carrots, 124);
    EXPECT_EQ(notEnough.color.a, 0) << "the message goes once a pack is in";
    Click("Canvas/GRP_continue/carrotShop/btn_done");
    EXPECT_FALSE(At("Canvas/GRP_continue/carrotShop").activeSelf());
    EXPECT_TRUE(At("Canvas/GRP_continue/dialogBox").activeSelf());

    scr_player& bunny = *scr_player::instance();
    // The ride begins while the dialog is already open, so it is the rescue that has to end it,
    // both in the bunny's flag and in the animator's.
    StartKangarooRide(bunny);
    Click("Canvas/GRP_continue/dialogBox/btn_yes");
    EXPECT_EQ(scr_sceneManager::gameMode, mode::whale);
    EXPECT_EQ(scr_playerProfile::carrots, 99);
    Frames(10);
    const qw::GameObject& whale = scr_whale::instance()->gameObject();
    const qw::Vector3 surface = At("water/waterSurface").transform().position();
    // Ten frames after the yes the whale sits one unit above the surface, and the bunny is at the
    // seat's x.
    EXPECT_NEAR(whale.transform().position().y, surface.y + 1, 1e-3);
    EXPECT_NEAR(bunny.transform().position().x, At("whale/bunnyPlacer").transform().position().x, 1e-3);
    EXPECT_FALSE(bunny.kangarooMode);
    EXPECT_FALSE(Get<qw::Animator>("bunny/bunnySprite").GetBool("kangarooMode"));
    int poofs = 0;
    for (qw::GameObject* r : engine->world().roots()) poofs += CountActive(*r, "prtcl_kangarooPoof");
    EXPECT_EQ(poofs, 0) << "the ride ends without its poof";
    // Fifty frames in all since the yes: the mode is back to ingame, while the whale is still
    // there with one fountain running.
    Frames(40);
    EXPECT_EQ(scr_sceneManager::gameMode, mode::ingame);
    EXPECT_EQ(CountActive(whale, "prtcl_fountain"), 1);
    EXPECT_TRUE(whale.activeSelf());
}

TEST_F(SceneRescue, DecliningAGoodRunAsksForARatingThenShowsTheGameOverPanel) {
    FallIn(0);
    // Raised after the dialog opened, so it is the decline that reads it: 150 is over 100 and the
    // countdown goes from 0 to -1, which brings the rating prompt ahead of the game-over panel.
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

// Where on a choice the finger lands, from the button's and its word's screen rectangles.
enum class Spot { Icon, Word, WordCorner, BelowWord, BesideIcon, BetweenChoices };
enum class Heard { Whale, PackPage, Declined, Nothing };

struct ChoiceTap {
    const char* name;
    const char* choice;  // "yes" or "no"
    Spot spot;
    int carrots;
    Heard heard;
};

class ChoiceTaps : public SceneRescue, public ::testing::WithParamInterface<ChoiceTap> {
  protected:
    qw::Rect ScreenRect(const std::string& path) {
        auto* ui = engine->system<qw::UiSystem>();
        // Laid out afresh, since the rectangles are read without another engine frame after the
        // dialog opened. A missing node throws, so it cannot turn into a tap at some unrelated
        // spot.
        ui->Relayout(engine->world());
        const qw::UiNode* node = ui->layout().Find(At(path.c_str()));
        if (!node) throw std::runtime_error("not laid out: " + path);
        return node->rect;
    }
    void TouchAt(qw::Vector2 at, qw::TouchPhase phase) {
        // One call is one phase in one engine frame, so a tap takes two: Began, then Ended at the
        // same point. BeginFrame comes first because the touch is set for the frame it opens.
        qw::Input::state().BeginFrame();
        qw::Input::state().SetTouch(0, at, phase);
        engine->Frame(kFrame);
    }
};

// A choice answers on its round button and on its word under it, and nowhere beside them.
TEST_P(ChoiceTaps, AChoiceAnswersOnItsIconAndItsWord) {
    const ChoiceTap& c = GetParam();
    FallIn(c.carrots);
    const std::string box = "Canvas/GRP_continue/dialogBox/";
    const qw::Rect icon = ScreenRect(box + "btn_" + c.choice);
    const qw::Rect word = ScreenRect(box + "lbl_" + c.choice);
    // Screen y grows upwards: the word's top edge meets the icon's lower edge. BelowWord relies on
    // this when it subtracts 4 from word.y to land outside both.
    ASSERT_NEAR(word.yMax(), icon.y, 1) << "the word sits right under its button";
    const qw::Rect other = ScreenRect(box + (std::string(c.choice) == "yes" ? "lbl_no" : "lbl_yes"));
    qw::Vector2 at;
    switch (c.spot) {
        case Spot::Icon:
            at = icon.center();
            break;
        case Spot::Word:
            at = word.center();
            break;
        case Spot::WordCorner:
            // Three units inside the lower left corner, so the word's whole rectangle has to
            // answer and not just its middle.
            at = {word.x + 3, word.y + 3};
            break;
        case Spot::BelowWord:
            at = {word.center().x, word.y - 4};
            break;
        case Spot::BesideIcon:
            at = {icon.x - 4, icon.center().y};
            break;
        case Spot::BetweenChoices:
            // The middle of the gap between the two words, whichever is on the left. With words at
            // 100 to 200 and 300 to 400 it is (200 + 300) / 2 = 250, at the height of the icon.
            at = {(std::min(word.xMax(), other.xMax()) + std::max(word.x, other.x)) / 2, icon.center().y};
            break;
    }
    TouchAt(at, qw::TouchPhase::Began);
    TouchAt(at, qw::TouchPhase::Ended);

    switch (c.heard) {
        case Heard::Whale:
            EXPECT_EQ(scr_sceneManager::gameMode, mode::whale);
            break;
        case Heard::PackPage:
            EXPECT_TRUE(At("Canvas/GRP_continue/carrotShop").activeInHierarchy());
            EXPECT_FALSE(At("Canvas/GRP_continue/dialogBox").activeSelf());
            break;
        case Heard::Declined:
            EXPECT_FALSE(At("Canvas/GRP_continue").activeSelf());
            // Either panel will do, since which one comes depends on the score and the rating
            // countdown, not on the tap.
            EXPECT_TRUE(At("Canvas/GRP_gameOver").activeSelf() || At("Canvas/GRP_rateMe").activeSelf());
            break;
        case Heard::Nothing:
            EXPECT_TRUE(At("Canvas/GRP_continue/dialogBox").activeInHierarchy());
            EXPECT_EQ(scr_sceneManager::gameMode, mode::dead);
            EXPECT_EQ(scr_playerProfile::carrots, c.carrots);
            break;
    }
}

// 30 carrots cover the first price of 25 and 10 do not, so the same tap on yes leads to the whale
// or to the packs.
INSTANTIATE_TEST_SUITE_P(
    Spots, ChoiceTaps,
    ::testing::Values(ChoiceTap{"YesIcon", "yes", Spot::Icon, 30, Heard::Whale},
                      ChoiceTap{"YesWord", "yes", Spot::Word, 30, Heard::Whale},
                      ChoiceTap{"YesWordCorner", "yes", Spot::WordCorner, 30, Heard::Whale},
                      ChoiceTap{"ShortYesWordOpensThePacks", "yes", Spot::Word, 10, Heard::PackPage},
                      ChoiceTap{"BelowYesWord", "yes", Spot::BelowWord, 30, Heard::Nothing},
                      ChoiceTap{"BesideYesIcon", "yes", Spot::BesideIcon, 30, Heard::Nothing},
                      ChoiceTap{"NoIcon", "no", Spot::Icon, 30, Heard::Declined},
                      ChoiceTap{"NoWord", "no", Spot::Word, 30, Heard::Declined},
                      ChoiceTap{"NoWordCorner", "no", Spot::WordCorner, 30, Heard::Declined},
                      ChoiceTap{"BelowNoWord", "no", Spot::BelowWord, 30, Heard::Nothing},
                      ChoiceTap{"BetweenTheChoices", "no", Spot::BetweenChoices, 30, Heard::Nothing}),
    [](const ::testing::TestParamInfo<ChoiceTap>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace run_test
