/*
 * Runs the autoplay bot as an engine system and reads its choice from the side input it leaves in
 * the bunny's iPx.x: negative for left, positive for right, zero for staying put. The fixture
 * places the start and a solid ledge on the left; each test adds a cloud on the right and steps a
 * frame.
 */
#include "autoplay/autoplay_bot.hpp"

#include <gtest/gtest.h>

#include <memory>

#include "platform/physics/box_collider2d.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "run/run_world.hpp"
#include "run/scr_cloud.hpp"

namespace run_test {
namespace {

// The bot over a launching bunny at level 1, with one platform in reach on either side.
class BotChoice : public RunWorld {
  protected:
    void SetUp() override {
        engine.AddSystem(std::make_unique<AutoplayBot>());
        scr_sceneManager::gameMode = mode::ingame;
        bunny = &SpawnBunny();
        bunny->SetEnabled(false);  // holds its launch; the bot only reads it
        bunny->hopState = playerState::resetting;
        bunny->grounded = false;
        // Launching at 30 against a deceleration of 60 rises 30 * 30 / (2 * 60) = 7.5 units, so
        // ledges at 5 and 6 are within the hop.
        bunny->speedLaunchY = 30;
        bunny->speedDeccelerateY = 60;
        bunny->speedX = 70;
        Ledge("start", {0, 0});
        Ledge("left", {-8, 5});
    }
    qw::GameObject& Ledge(const char* name, qw::Vector2 at) {
        qw::GameObject& o = world.CreateObject(name);
        o.SetLayer(8);
        o.transform().SetPosition({at.x, at.y, 0});
        o.AddComponent<qw::BoxCollider2D>()->SetSize({5.7f, 0.6f});
        return o;
    }
    scr_cloud& Cloud(qw::Vector2 at) {
        qw::GameObject& o = Ledge("cloud", at);
        o.AddComponent<qw::SpriteRenderer>();
        return *o.AddComponent<scr_cloud>();
    }
    scr_player* bunny = nullptr;
};

TEST_F(BotChoice, TakesSolidGroundOverAHigherCloud) {
    Cloud({8, 6});
    Frames(1);
    EXPECT_LT(bunny->iPx.x, 0);
}

TEST_F(BotChoice, NeverAimsForAFadingCloud) {
    // Leaves the cloud as the only platform above the start.
    world.Find("left")->SetActive(false);
    scr_cloud& cloud = Cloud({8, 6});
    Frames(1);
    EXPECT_GT(bunny->iPx.x, 0) << "a whole cloud is better than nothing";
    // With the cloud ruled out only the start remains, and the bunny is already over it.
    cloud.disappearFlag = true;
    Frames(1);
    EXPECT_EQ(bunny->iPx.x, 0) << "back over the start";
}

}  // namespace
}  // namespace run_test
