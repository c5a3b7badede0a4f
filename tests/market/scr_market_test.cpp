/*
 * Drives the market panel through opening, easing and closing. Enabling the panel sets the market
 * mode and shows the shop; while its toggle is on, it eases towards its destination each frame.
 * When the toggle goes off, by the button or by a key, the panel eases back, and half a second
 * later it hides itself and sets the mode to play. The game mode and the input state are shared
 * beyond one panel, so the tests set up what they depend on.
 */
#include "market/scr_market.hpp"

#include <gtest/gtest.h>

#include "platform/input/input.hpp"
#include "platform/ui/toggle.hpp"
#include "run/run_world.hpp"

namespace run_test {
namespace {

class Market : public RunWorld {
  protected:
    // A market toggle and a panel hidden at y = -100 that shows at y = 0.
    scr_market& Panel(bool toggleOn) {
        qw::GameObject& t = world.CreateObject("tgl_market");
        toggle = t.AddComponent<qw::Toggle>();
        toggle->SetIsOnWithoutNotify(toggleOn);
        shop = &world.CreateObject("carrotMarket");
        shop->SetActive(false);
        panelObject = &world.CreateObject("GRP_market");
        // Kept inactive until the fields are filled in: the panel acts as soon as it is enabled,
        // so destination, toggle and shop must be in place before the last SetActive.
        panelObject->SetActive(false);
        panelObject->transform().SetLocalPosition({0, -100, 0});
        auto* m = panelObject->AddComponent<scr_market>();
        m->destination = {0, 0, 0};
        m->speed = 6;
        m->tgl_market = &t;
        m->carrotMarket = shop;
        panelObject->SetActive(true);
        return *m;
    }
    qw::Toggle* toggle = nullptr;
    qw::GameObject *shop = nullptr, *panelObject = nullptr;
};

TEST_F(Market, OpeningSetsTheModeAndShowsTheShop) {
    scr_sceneManager::gameMode = mode::ingame;
    Panel(true);
    EXPECT_EQ(scr_sceneManager::gameMode, mode::market);
    EXPECT_TRUE(shop->activeSelf());
}

TEST_F(Market, EasesInThenOutHalfAgainAsFast) {
    scr_market& m = Panel(true);
    Frames(1);
    // speed 6 at 1/30 s: a fifth of the way each frame.
    EXPECT_NEAR(panelObject->transform().localPosition().y, -80, 1e-3);
    // The panel remembers where it stood before it first moved; this is the goal of the way out.
    EXPECT_EQ(m.originalPosition.y, -100);
    Frames(1);
    EXPECT_NEAR(panelObject->transform().localPosition().y, -64, 1e-3);
    toggle->SetIsOn(false);
    Frames(1);
    EXPECT_NEAR(panelObject->transform().localPosition().y, -64 - 36 * 0.3f, 1e-3);
}

TEST_F(Market, ClosesHalfASecondAfterTheToggleWentOff) {
    Panel(true);
    Frames(10);
    toggle->SetIsOn(false);
    // 14 frames are 0.47 s, just short of the half second; two more make 0.53 s, just past it.
    Frames(14);
    EXPECT_TRUE(panelObject->activeSelf());
    EXPECT_EQ(scr_sceneManager::gameMode, mode::market);
    Frames(2);
    EXPECT_FALSE(panelObject->activeSelf());
    EXPECT_EQ(scr_sceneManager::gameMode, mode::ingame);
}

TEST_F(Market, APanelWhoseToggleIsAlreadyOffClosesInItsFirstFrame) {
    // The toggle never goes off while the panel is watching, so no fresh half-second wait begins,
    // and with a second of game time gone the panel closes at once.
    Frames(30);  // game time well past 0.5 s
    Panel(false);
    Frames(1);
    EXPECT_FALSE(panelObject->activeSelf());
    EXPECT_EQ(scr_sceneManager::gameMode, mode::ingame);
}

TEST_F(Market, SpaceEnterOrEscapeCloseItAsTheStartButtonDoesAndOtherKeysDoNot) {
    struct Case {
        qw::KeyCode key;
        bool closes;
    };
    for (const Case& c :
         {Case{qw::KeyCode::Space, true}, Case{qw::KeyCode::Return, true}, Case{qw::KeyCode::Escape, true},
          Case{qw::KeyCode::LeftArrow, false}, Case{qw::KeyCode::A, false}}) {
        SCOPED_TRACE(static_cast<int>(c.key));
        // Clears the panel and toggle of the case before, and the frame completes their
        // destruction, so one key press cannot reach two panels.
        world.DestroyAllSceneObjects();
        Frames(1);
        Panel(true);
        Frames(2);
        qw::InputState& in = qw::Input::state();
        // Opens a new input frame so that the key counts as newly pressed in the coming world
        // frame. The release gets an input frame of its own, and no key stays held into the next
        // case.
        in.BeginFrame();
        in.PressKey(c.key);
        Frames(1);
        in.BeginFrame();
        in.ReleaseKey(c.key);
        // The key works through the toggle, so closing then takes the same timed path as a click;
        // the 20 frames below are 0.67 s and outlast the wait.
        EXPECT_EQ(toggle->isOn(), !c.closes);
        Frames(20);
        EXPECT_EQ(panelObject->activeSelf(), !c.closes);
        EXPECT_EQ(scr_sceneManager::gameMode, c.closes ? mode::ingame : mode::market);
    }
}

}  // namespace
}  // namespace run_test
