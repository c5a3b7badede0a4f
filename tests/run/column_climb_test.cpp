// The bunny on real physics: a column of platforms, landing by contacts, the layer switches that
// let it rise through platforms, and the autoplay bot climbing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "autoplay/autoplay_bot.hpp"
#include "platform/assets/project_settings.hpp"
#include "platform/core/registry.hpp"
#include "platform/physics/box_collider2d.hpp"
#include "platform/physics/physics_system.hpp"
#include "platform/physics/rigidbody2d.hpp"
#include "run_world.hpp"
#include "support/build_paths.hpp"

namespace run_test {
namespace {

class Column : public RunWorld {
  protected:
    // The settings are made active before the physics system is built, because it is constructed
    // from them.
    void SetUp() override {
        qw::Registry::RegisterQueued();
        qw::ProjectSettings::SetActive(
            qw::ProjectSettings::Load(std::filesystem::path(QW_ASSETS) / "config" / "project.json"));
        engine.AddSystem(std::make_unique<qw::PhysicsSystem>(world, qw::ProjectSettings::Active()));
    }
    // The start ground and a column of platforms above it, zigzagging as the chain may, as
    // colliders on layer 8 whose tops are their positions.
    void BuildColumn() {
        Ledge("ground", {0, 0}, 33, 1);
        for (int i = 1; i <= 60; ++i) {
            // The factor (i * 7) % 5 - 2 runs through 0, 2, -1, 1, -2 and repeats every five
            // platforms, which gives x 0, 9, -4.5, 4.5, -9. Heights rise by 5, so the top platform
            // is at 300.
            const float x = static_cast<float>((i * 7) % 5 - 2) * 4.5f;
            Ledge("platform_" + std::to_string(i), {x, 5.0f * static_cast<float>(i)}, 5.7f, 0.6f);
        }
    }
    void Ledge(const std::string& name, qw::Vector2 at, float width, float height) {
        qw::GameObject& o = world.CreateObject(name);
        o.SetLayer(8);
        o.transform().SetPosition({at.x, at.y, 0});
        auto* box = o.AddComponent<qw::BoxCollider2D>();
        box->SetSize({width, height});
        // Moving the box down by half its height puts its top edge at the object's position: a
        // ledge 0.6 high is centred 0.3 below it.
        box->SetOffset({0, -height / 2});
        // Counts the ground as well, so BuildColumn leaves 61 here.
        ++platforms;
    }
    scr_player& PhysicalBunny() {
        qw::GameObject& o = world.CreateObject("bunny");
        // The object stays inactive until all its components are attached, then is switched on
        // complete.
        o.SetActive(false);
        o.SetLayer(9);
        auto* body = o.AddComponent<qw::Rigidbody2D>();
        // Physics adds no fall of its own, so the vertical motion is left to the player component.
        body->SetGravityScale(0);
        // Bullet bodies get continuous collision checks, which keeps a fast fall from passing
        // through a ledge only 0.6 thick between two steps.
        body->SetBullet(true);
        auto* box = o.AddComponent<qw::BoxCollider2D>();
        box->SetSize({1.4f, 2.4f});
        // Half of the 2.4 height, so the bottom of the box is at the object's position and the y
        // the tests read is the height of the feet.
        box->SetOffset({0, 1.2f});
        auto* b = o.AddComponent<scr_player>();
        o.SetActive(true);
        return *b;
    }
    int platforms = 0;
};

TEST_F(Column, InTheMarketTheBunnyHopsOnTheSpot) {
    BuildColumn();
    scr_player& b = PhysicalBunny();
    scr_sceneManager::gameMode = mode::market;
    int touchdowns = 0;
    playerState last = b.hopState;
    for (int i = 0; i < 300; ++i) {
        Frames(1);
        // Only the change into resetting counts, so a landing that lasts several frames is one
        // touchdown.
        if (b.hopState == playerState::resetting && last != playerState::resetting) ++touchdowns;
        last = b.hopState;
    }
    EXPECT_GE(touchdowns, 5) << "each fall back onto the layer meets the ground anew";
    EXPECT_NEAR(b.transform().position().y, 0, 0.1f);
    EXPECT_EQ(b.score, 0);
}

TEST_F(Column, InPlayTheBunnyRisesThroughAPlatformAndLandsOnIt) {
    qw::GameObject& floor = world.CreateObject("floor");
    floor.SetLayer(8);
    auto* ground = floor.AddComponent<qw::BoxCollider2D>();
    ground->SetSize({30, 1});
    // Puts the top of the floor at y 0, where the first touchdown is expected.
    ground->SetOffset({0, -0.5f});
    qw::GameObject& above = world.CreateObject("above");
    above.SetLayer(8);
    auto* box = above.AddComponent<qw::BoxCollider2D>();
    box->SetSize({5.7f, 0.6f});
    box->SetOffset({0, -0.3f});
    above.transform().SetPosition({0, 5, 0});
    scr_player& b = PhysicalBunny();
    scr_sceneManager::gameMode = mode::ingame;
    std::vector<float> touchdowns;
    playerState last = b.hopState;
    for (int i = 0; i < 120; ++i) {
        Frames(1);
        if (b.hopState == playerState::resetting && last != playerState::resetting)
            touchdowns.push_back(b.transform().position().y);
        last = b.hopState;
    }
    // Fatal, because element 0 is read next; three entries also mean at least two landings on the
    // upper platform.
    ASSERT_GE(touchdowns.size(), 3u);
    EXPECT_NEAR(touchdowns[0], 0, 0.1f);
    for (std::size_t i = 1; i < touchdowns.size(); ++i)
        EXPECT_NEAR(touchdowns[i], 5, 0.1f) << "up through the platform, then on top of it";
}

// Adds nothing to Column, but gives the bot's climb a suite name of its own, so it can be selected
// or left out separately.
class AutoplayColumn : public Column {};

TEST_F(AutoplayColumn, TheBotClimbsAColumn) {
    BuildColumn();
    ASSERT_GE(platforms, 50);
    engine.AddSystem(std::make_unique<AutoplayBot>());
    scr_player& b = PhysicalBunny();
    scr_sceneManager::gameMode = mode::ingame;
    // A long run, since the bot has to make at least 40 landings on a column whose platforms are 5
    // apart.
    Frames(3000);
    EXPECT_GT(b.score, 250);
    EXPECT_GE(b.landings, 40);
}

}  // namespace
}  // namespace run_test
