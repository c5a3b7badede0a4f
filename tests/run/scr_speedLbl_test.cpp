/*
 * Checks the label that announces a new speed level and slides across the view. The speedometer
 * holds the level and switches the label object on; the label then picks one of its two texts,
 * takes its starting place and moves left until it is past the limit, where it switches itself
 * off. Label and limit are both children of the camera object, so the slide is measured in local
 * positions.
 */
#include "run/scr_speedLbl.hpp"

#include <gtest/gtest.h>

#include "run_world.hpp"

namespace run_test {
namespace {

class SpeedLabel : public RunWorld {
  protected:
    void SetUp() override {
        gauge = &Add<scr_speedometer>("speedometer");
        view = &world.CreateObject("camera");
        limit = &world.CreateObject("limitL", view);
        limit->transform().SetLocalPosition({-16, 0, 0});
        labelObject = &world.CreateObject("speedLbl", view);
        // The label object is switched off before its component is added, so the fields below are
        // set before the first announcement activates it.
        labelObject->SetActive(false);
        speedUp = &world.CreateObject("speedUp", labelObject);
        fullSpeed = &world.CreateObject("fullSpeed", labelObject);
        label = labelObject->AddComponent<scr_speedLbl>();
        label->speed = -40;
        label->limitL = limit;
        label->speedUp = speedUp;
        label->fullSpeed = fullSpeed;
        gauge->speedLbl = labelObject;
        Frames(1);
    }

    scr_speedometer* gauge = nullptr;
    qw::GameObject *view = nullptr, *limit = nullptr, *labelObject = nullptr;
    qw::GameObject *speedUp = nullptr, *fullSpeed = nullptr;
    scr_speedLbl* label = nullptr;
};

TEST_F(SpeedLabel, ShowsTheTextOfTheLevel) {
    struct Case {
        int level;
        bool full;
    };
    // Level 10 is the top one and swaps the text; 9 is the last level that still shows speedUp.
    for (const Case c : {Case{1, false}, Case{9, false}, Case{10, true}}) {
        gauge->speedLvl = c.level;
        gauge->SpeedAnnouncement();
        EXPECT_TRUE(labelObject->activeSelf());
        EXPECT_EQ(fullSpeed->activeSelf(), c.full) << c.level;
        EXPECT_EQ(speedUp->activeSelf(), !c.full) << c.level;
        // Hiding the label again makes each case start from a fresh activation.
        labelObject->SetActive(false);
    }
}

TEST_F(SpeedLabel, EntersFromTheRightInPlayAndSlidesFasterAtHigherLevels) {
    scr_sceneManager::gameMode = mode::ingame;
    // Moving the camera away from the origin makes world and local positions differ, so a label
    // placed in world space would fail.
    view->transform().SetPosition({5, 100, -10});
    gauge->speedLvl = 4;
    gauge->SpeedAnnouncement();
    EXPECT_EQ(labelObject->transform().localPosition(), (qw::Vector3{32, 16, 76.9f}));
    Frames(3);
    // The level adds to the base speed: 40 + 4 = 44 per second, or 4.4 units in three frames,
    // which puts x at 27.6.
    EXPECT_NEAR(labelObject->transform().localPosition().x, 32 - 3 * (40 + 4) * kFrame, 1e-3);
    // It hides once more than 10 units left of the limit, and comes back with the next announcement.
    Frames(60);
    EXPECT_FALSE(labelObject->activeSelf());
    // The limit is at -16, so the label hides below -26. From 32 that is 58 units, about 1.3 s at
    // this speed, and the 60 frames leave room to spare.
    EXPECT_LT(labelObject->transform().localPosition().x, -26);
    gauge->SpeedAnnouncement();
    EXPECT_EQ(labelObject->transform().localPosition().x, 32);
}

TEST_F(SpeedLabel, OutsidePlayItStartsWhereItWas) {
    scr_sceneManager::gameMode = mode::market;
    labelObject->transform().SetLocalPosition({10, 0, 0});
    gauge->SpeedAnnouncement();
    EXPECT_EQ(labelObject->transform().localPosition().x, 10);
}

}  // namespace
}  // namespace run_test
