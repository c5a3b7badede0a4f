/*
 * Checks that an object and its children are switched off once the bunny is 80 units above it. The
 * checks come every two seconds, counted from the object's own activation, so an object can stay
 * on for a while after it has sunk far enough.
 */
#include "run/scr_destroyObjectsUnderSea.hpp"

#include <gtest/gtest.h>

#include "chain_world.hpp"

namespace run_test {
namespace {

class UnderSea : public ChainWorld {
  protected:
    qw::GameObject& Sinking(const std::string& name, float y) {
        qw::GameObject& o = world.CreateObject(name);
        o.transform().SetPosition({0, y, 0});
        // Each call overwrites this member, so a test with several objects must copy the pointer
        // before the next call.
        child = &world.CreateObject("child", &o);
        o.AddComponent<scr_destroyObjectsUnderSea>();
        return o;
    }
    qw::GameObject* child = nullptr;
};

TEST_F(UnderSea, SwitchedOffWithItsChildrenAtTheNextCheckOnceEightyBelow) {
    SpawnBunny({0, 100, 0});
    // With the bunny at 100 the limit lies at 20: 21 is 79 below and stays, 19.5 is 80.5 below and
    // goes.
    qw::GameObject& stays = Sinking("stays", 21);
    qw::GameObject& goes = Sinking("goes", 19.5f);
    qw::GameObject* goesChild = child;
    Frames(58);  // 1.93 s: no check yet
    EXPECT_TRUE(goes.activeSelf());
    Frames(2);
    EXPECT_TRUE(stays.activeSelf());
    EXPECT_FALSE(goes.activeSelf());
    EXPECT_FALSE(goesChild->activeSelf());
}

TEST_F(UnderSea, EachActivationStartsItsOwnRoundOfChecks) {
    scr_player& bunny = SpawnBunny({0, 0, 0});
    qw::GameObject& o = Sinking("platform", 0);
    Frames(90);
    EXPECT_TRUE(o.activeSelf());
    bunny.transform().SetPosition({0, 81, 0});
    // The check at 2 s found the bunny near; the next one, at 4 s, is frame 120, and 90 + 31 = 121
    // frames just pass it.
    Frames(31);
    EXPECT_FALSE(o.activeSelf());
    // Back from the pool, with the bunny far above: two seconds later it goes again.
    o.SetActive(true);
    Frames(59);
    EXPECT_TRUE(o.activeSelf());
    Frames(2);
    EXPECT_FALSE(o.activeSelf());
}

}  // namespace
}  // namespace run_test
