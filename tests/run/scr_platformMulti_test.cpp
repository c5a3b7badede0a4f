/*
 * Checks the one or two copies that scr_platformMulti sets beside its platform, 2 units to the
 * left and right at the same height and at z 0. Copies are marked so that they neither extend the
 * chain nor make copies of their own. They are kept with their platform: when it comes back from
 * the pool they are switched on and moved again instead of being made anew. During the rescue they
 * also follow it from frame to frame.
 */
#include "run/scr_platformMulti.hpp"

#include <gtest/gtest.h>

#include "chain_world.hpp"
#include "support/allocation_counter.hpp"

namespace run_test {
namespace {

class MultiPlatform : public ChainWorld {
  protected:
    scr_platformMulti& Multi(qw::GameObject& o) { return *o.AddComponent<scr_platformMulti>(); }
    static scr_platform& P(qw::GameObject* o) { return *o->GetComponent<scr_platform>(); }
    static int Copies(const scr_platformMulti& m) { return (m.copy1 ? 1 : 0) + (m.copy2 ? 1 : 0); }
};

TEST_F(MultiPlatform, CopiesStandBesideAndNeverBuildOrCopy) {
    Creator(60);
    SpawnBunny({0, 0, 0});
    int seen[3] = {};
    // The second copy appears in some rounds and not in others, so one round cannot show both
    // outcomes; after twenty, each must have come up at least once.
    for (int i = 0; i < 20; ++i) {
        qw::GameObject& o = Platform("multi", {3, 2, 5});
        scr_platformMulti& m = Multi(o);
        Frames(1);
        ASSERT_TRUE(m.copy1);
        ++seen[Copies(m)];
        EXPECT_EQ(m.copy1->transform().position(), (qw::Vector3{1, 2, 0}));
        if (m.copy2) {
            EXPECT_EQ(m.copy2->transform().position(), (qw::Vector3{5, 2, 0}));
        }
        // Gives the copies time to do wrong: standing near the bunny, an ordinary platform would
        // build its successor within these frames.
        Frames(5);
        for (qw::GameObject* c : {m.copy1.get(), m.copy2.get()}) {
            if (!c) continue;
            const auto& cm = *c->GetComponent<scr_platformMulti>();
            EXPECT_TRUE(cm.copy);
            EXPECT_FALSE(cm.copy1);
            EXPECT_FALSE(cm.copy2);
            // Marked as built without a successor: this mark is what keeps a copy from building.
            EXPECT_TRUE(P(c).builtNext);
            EXPECT_FALSE(P(c).nextPlatformOBJ);
        }
        world.DestroyAllSceneObjects();
        // The clean-up removed the creator and the bunny as well, so each round needs new ones.
        Creator(60);
        SpawnBunny({0, 0, 0});
    }
    EXPECT_GT(seen[1], 0);
    EXPECT_GT(seen[2], 0);
}

TEST_F(MultiPlatform, APooledMultiPlatformComesBackWithItsCopiesBesideIt) {
    scr_lvlCreator& c = Creator(60);
    scr_platformMulti& m = Multi(pool(c, 0));
    for (int i = 1; i < 60; ++i) {  // only the multi platform is free; the others wait far above
        pool(c, i).transform().SetPosition({0, 1000, 0});
        pool(c, i).SetActive(true);
    }
    SpawnBunny({0, 0, 0});
    Frames(1);
    // Made by the level creator before the climb, waiting switched off with their platform.
    ASSERT_TRUE(m.copy1);
    EXPECT_FALSE(m.copy1->activeSelf());
    scr_platform& first = *Platform("first", {0, 2, 0}).GetComponent<scr_platform>();
    Frames(1);
    ASSERT_EQ(first.nextPlatformOBJ.get(), &pool(c, 0));
    Frames(1);
    const qw::Vector3 at = pool(c, 0).transform().position();
    EXPECT_TRUE(m.copy1->activeSelf());
    EXPECT_EQ(m.copy1->transform().position(), (qw::Vector3{at.x - 2, at.y, 0}));

    // Under the sea and back again: the same copies, switched on beside it, still not building.
    qw::GameObject* copy1 = m.copy1.get();
    pool(c, 0).SetActive(false);
    copy1->SetActive(false);
    // Switching the first platform off and on clears its builtNext, so it builds again. Entry 0 is
    // once more the one free entry and must be picked.
    first.gameObject().SetActive(false);
    first.gameObject().SetActive(true);
    // Counting starts after the set-up, so it covers just the two frames of the reuse; a copy made
    // anew would show up as an allocation.
    qw::test::AllocationCounter reuse;
    Frames(2);
    EXPECT_EQ(reuse.Count(), 0u);
    EXPECT_EQ(m.copy1.get(), copy1);
    const qw::Vector3 again = pool(c, 0).transform().position();
    EXPECT_TRUE(copy1->activeSelf());
    EXPECT_EQ(copy1->transform().position(), (qw::Vector3{again.x - 2, again.y, 0}));
    EXPECT_TRUE(P(copy1).builtNext);
    // Switching off clears this mark, so finding it set means that the platform marked its copy
    // again on the way back.
    EXPECT_TRUE(copy1->GetComponent<scr_platformMulti>()->copy);
}

TEST_F(MultiPlatform, TheRescueKeepsTheCopiesBesideTheirPlatform) {
    Creator(60);
    SpawnBunny({0, 0, 0});
    qw::GameObject& o = Platform("multi", {3, 2, 5});
    scr_platformMulti& m = Multi(o);
    Frames(1);
    scr_sceneManager::gameMode = mode::whale;
    o.transform().SetPosition({-7, 9, 5});
    Frames(1);
    EXPECT_EQ(m.copy1->transform().position(), (qw::Vector3{-9, 9, 0}));
    if (m.copy2) {
        EXPECT_EQ(m.copy2->transform().position(), (qw::Vector3{-5, 9, 0}));
    }
    // Outside the rescue they stay where they are.
    scr_sceneManager::gameMode = mode::ingame;
    o.transform().SetPosition({0, 20, 5});
    Frames(1);
    EXPECT_EQ(m.copy1->transform().position(), (qw::Vector3{-9, 9, 0}));
}

TEST_F(MultiPlatform, SwitchingOffClearsTheCopyMark) {
    Creator(60);
    SpawnBunny();
    qw::GameObject& o = Platform("multi", {3, 2, 5});
    scr_platformMulti& m = Multi(o);
    // Set before the first frame, since that is when the copies are made.
    m.copy = true;
    Frames(1);
    EXPECT_FALSE(m.copy1) << "a copy never makes copies";
    o.SetActive(false);
    EXPECT_FALSE(m.copy);
}

}  // namespace
}  // namespace run_test
