/*
 * Checks the trigger that ends a run when the bunny falls into the water. The tests call
 * OnTriggerEnter2D directly, so no physics step is involved. Two things decide the outcome: the
 * layer of the entering object and the game mode. When both fit, the mode turns to dead, the
 * dialog opens, falls goes up and a splash is placed at the diver; otherwise nothing changes.
 */
#include "run/scr_water.hpp"

#include <gtest/gtest.h>

#include "chain_world.hpp"

namespace run_test {
namespace {

class WaterTrigger : public ChainWorld {
  protected:
    void SetUp() override {
        dialog = &world.CreateObject("dialog");
        dialog->SetActive(false);
        splash = &world.CreateTemplate("splash");
        water = &Add<scr_water>("waterTrigger");
        water->choiceDialogBox = dialog;
        water->prtcl_dive = splash;
        diver = &world.CreateObject("bunny");
        diver->transform().SetPosition({4, -2, 7});
    }
    // The template carries the same name as its copies, so it is left out of the count.
    int Splashes() const {
        int n = 0;
        for (qw::GameObject* r : world.roots()) n += r->name == "splash" && !r->isTemplate() ? 1 : 0;
        return n;
    }

    qw::GameObject* dialog = nullptr;
    qw::GameObject* splash = nullptr;
    qw::GameObject* diver = nullptr;
    scr_water* water = nullptr;
};

TEST_F(WaterTrigger, TheBunnyFallingInEndsTheRunOnce) {
    for (int layer : {9, 12}) {
        SCOPED_TRACE(layer);
        // The previous fall left the mode at dead, in which the trigger ignores the bunny, so play
        // has to be restored for each layer.
        scr_sceneManager::gameMode = mode::ingame;
        dialog->SetActive(false);
        diver->SetLayer(layer);
        water->OnTriggerEnter2D(*diver);
        EXPECT_EQ(scr_sceneManager::gameMode, mode::dead);
        EXPECT_TRUE(dialog->activeSelf());
    }
    EXPECT_EQ(water->falls, 2);
    EXPECT_EQ(Splashes(), 1) << "the first splash has played out and is taken again";
    for (qw::GameObject* r : world.roots()) {
        if (r->name == "splash" && !r->isTemplate()) {
            // The splash takes x from the diver, sits one unit above it and lies at z 0: (4, -2,
            // 7) gives (4, -1, 0).
            EXPECT_EQ(r->transform().position(), (qw::Vector3{4, -1, 0}));
        }
    }
}

TEST_F(WaterTrigger, IgnoresOtherLayersAndEveryModeButPlay) {
    struct Case {
        int layer;
        mode m;
    };
    // Each case breaks one condition: the first two have a wrong layer during play, the rest a
    // bunny layer in another mode.
    for (const Case c : {Case{8, mode::ingame}, Case{0, mode::ingame}, Case{9, mode::market},
                         Case{12, mode::dead}, Case{9, mode::whale}, Case{12, mode::menu}}) {
        SCOPED_TRACE(testing::Message() << c.layer << " " << static_cast<int>(c.m));
        scr_sceneManager::gameMode = c.m;
        diver->SetLayer(c.layer);
        water->OnTriggerEnter2D(*diver);
        EXPECT_EQ(scr_sceneManager::gameMode, c.m);
        EXPECT_FALSE(dialog->activeSelf());
    }
    EXPECT_EQ(water->falls, 0);
    EXPECT_EQ(Splashes(), 0);
}

}  // namespace
}  // namespace run_test
