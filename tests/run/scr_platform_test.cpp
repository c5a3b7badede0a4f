/*
 * Checks how the chain of platforms grows and renews itself. A platform less than 20 units above
 * the bunny takes an entry from the level creator's pool, activates it, moves it above itself and
 * sets builtNext, so that it builds once per activation. The successor does the same in its turn
 * when the bunny gets near. Switching a platform off and on clears builtNext, which the tests use
 * to imitate a return from the pool. Decorations and the rescue, which pulls far platforms towards
 * the bunny, are checked on the same set-up.
 */
#include "run/scr_platform.hpp"

#include <gtest/gtest.h>

#include "chain_world.hpp"
#include "run/chain_activation.hpp"
#include "run/scr_decorPlacer.hpp"

namespace run_test {
namespace {

// Where its object stood when it became active.
class WokeAt : public qw::Component {
  public:
    qw::Vector3 at{};
    int times = 0;
    void OnEnable() override {
        at = transform().position();
        ++times;
    }
};

class Chain : public ChainWorld {
  protected:
    // Stands outside the creator's pool, so ActiveInPool does not count it.
    scr_platform& First(qw::Vector3 at) { return *Platform("first", at).GetComponent<scr_platform>(); }
    int ActiveInPool(scr_lvlCreator& c) {
        int n = 0;
        for (auto& p : c.platformsPool) n += p->activeSelf() ? 1 : 0;
        return n;
    }
    // The platform builds once more, as if it had just come back from the pool.
    void Rebuild(scr_platform& p) {
        // The successor goes back first. Without that, each rebuild would use up another entry,
        // and 300 rebuilds would empty a pool of 60.
        if (qw::GameObject* next = p.nextPlatformOBJ.get()) next->SetActive(false);
        p.gameObject().SetActive(false);
        p.gameObject().SetActive(true);
        // Called directly instead of waiting for a step, so no frame passes and the bunny stays
        // where it is between rebuilds.
        p.CreateNextPlatform();
    }
};

TEST_F(Chain, BuildsOneSuccessorOnceTheBunnyIsWithinTwentyUnits) {
    scr_lvlCreator& c = Creator(60);
    SpawnBunny({0, 0, 0});
    scr_platform& far = First({0, 20, 0});
    Frames(3);
    EXPECT_FALSE(far.builtNext);
    EXPECT_EQ(ActiveInPool(c), 0);

    // The limit itself is too far: at 20 nothing was built, at 19.9 it is. The successor then
    // stands at least 3.5 higher, at 23.4 or more, out of reach of its own build.
    far.transform().SetPosition({0, 19.9f, 0});
    Frames(1);
    EXPECT_TRUE(far.builtNext);
    ASSERT_TRUE(far.nextPlatformOBJ);
    EXPECT_GE(IndexOf(c, far.nextPlatformOBJ.get()), 0);
    // The successor stands more than 20 above the bunny and waits; nothing else is built.
    Frames(10);
    EXPECT_EQ(ActiveInPool(c), 1);
}

TEST_F(Chain, SuccessorsClimbTheGapsOfTheirHeight) {
    struct Case {
        float bunnyY, platformY, lowest;
    };
    // The smallest gap grows from 3.5 with the bunny at 0 to 4 at 500 and 4.5 at 1000, and stays
    // there at 4000. The largest is 6.5 in each case.
    for (const Case& k :
         {Case{0, 5, 3.5f}, Case{500, 510, 4}, Case{1000, 1015, 4.5f}, Case{4000, 4010, 4.5f}}) {
        SCOPED_TRACE(k.bunnyY);
        Creator(60);
        scr_player& bunny = SpawnBunny({0, k.bunnyY, 0});
        scr_platform& p = First({10, k.platformY, 3});
        Frames(1);
        float low = 1e9f, high = -1e9f;
        // Enough samples to come close to both ends: if gaps between 3.5 and 6.5 are spread
        // evenly, the chance that 300 of them all miss the lowest 0.1 is (29/30)^300, about
        // 0.00004.
        for (int i = 0; i < 300; ++i) {
            Rebuild(p);
            const qw::Vector3 at = p.nextPlatformOBJ->transform().position();
            low = std::min(low, at.y - k.platformY);
            high = std::max(high, at.y - k.platformY);
            EXPECT_EQ(at.z, 3);
            ASSERT_GE(at.x, -2.0f - 1e-4f);  // mirrored at the right limit, never past 14
            ASSERT_LE(at.x, 14.0f);
        }
        EXPECT_GE(low, k.lowest - 1e-3f);
        EXPECT_LT(low, k.lowest + 0.1f);
        EXPECT_LE(high, 6.5f + 1e-3f);
        EXPECT_GT(high, 6.4f);
        world.DestroyAllSceneObjects();
        Frames(1);
        (void)bunny;
    }
}

TEST_F(Chain, TheSuccessorWakesWhereItStoodAndIsMovedAfter) {
    scr_lvlCreator& c = Creator(1);
    auto* probe = pool(c, 0).AddComponent<WokeAt>();
    SpawnBunny({0, 0, 0});
    scr_platform& p = First({0, 2, 0});
    Frames(1);
    ASSERT_EQ(p.nextPlatformOBJ.get(), &pool(c, 0));
    // Activation comes before the move, so code in OnEnable still sees the parking place at (100,
    // -100, 0) and must not take it for the new one.
    EXPECT_EQ(probe->at, (qw::Vector3{100, -100, 0}));
    // The first platform is at 2 and the smallest gap here is 3.5, so the successor is at 5.5 or
    // higher.
    EXPECT_GT(pool(c, 0).transform().position().y, 5);
    // Its own flag was cleared by its activation; it builds again at its next step if in range.
    EXPECT_FALSE(pool(c, 0).GetComponent<scr_platform>()->builtNext);
}

TEST_F(Chain, RocksComeBackWithEverythingTheyHoldOthersAlone) {
    // The tag decides: a rock has its switched-off pieces turned on again, while a cloud's piece
    // stays off.
    for (const auto& [tag, pieceOn] : {std::pair{"PlatformRock", true}, {"PlatformCloud", false}}) {
        SCOPED_TRACE(tag);
        scr_lvlCreator& c = Creator(1);
        pool(c, 0).tag = tag;
        qw::GameObject& piece = world.CreateObject("piece", &pool(c, 0));
        piece.SetActive(false);
        SpawnBunny();
        scr_platform& p = First({0, 2, 0});
        Frames(1);
        ASSERT_EQ(p.nextPlatformOBJ.get(), &pool(c, 0));
        EXPECT_EQ(piece.activeSelf(), pieceOn);
        world.DestroyAllSceneObjects();
        Frames(1);
    }
}

TEST_F(Chain, BuildingSwitchesTheDecorBackOn) {
    Creator(60);
    SpawnBunny();
    scr_platform& p = First({0, 2, 0});
    qw::GameObject& slot = world.CreateObject("slot", &p.gameObject());
    slot.SetActive(false);
    // The empty entry checks that building passes over holes in the list.
    p.decor = {&slot, nullptr};
    Frames(1);
    EXPECT_TRUE(p.builtNext);
    EXPECT_TRUE(slot.activeSelf());
}

TEST_F(Chain, APlatformBackFromUnderTheSeaShowsOneFreshDecoration) {
    scr_lvlCreator& c = Creator(1);
    qw::GameObject& p = pool(c, 0);
    auto* placer = p.AddComponent<scr_decorPlacer>();
    for (int i = 0; i < 4; ++i) {
        qw::GameObject& d = world.CreateObject("decoration", &p);
        d.SetActive(false);
        placer->decorOBJ.emplace_back(&d);
    }
    qw::GameObject& slot = world.CreateObject("slot", &p);
    slot.SetActive(false);
    p.GetComponent<scr_platform>()->decor = {&slot};
    SpawnBunny();
    scr_platform& first = First({0, 2, 0});
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE(round);
        Frames(1);
        ASSERT_TRUE(p.activeSelf());
        int shown = 0;
        for (const auto& d : placer->decorOBJ) shown += d->activeSelf() ? 1 : 0;
        // One and not more, although each round switches another one on: the round before ended
        // with every decoration off.
        EXPECT_EQ(shown, 1);
        EXPECT_FALSE(slot.activeSelf()) << "its slot waits until it builds";
        // Under the sea with everything it holds, and built again.
        SetActiveWithDescendants(p, false);
        // Clears builtNext of the first platform, so that it takes the single pool entry again in
        // the next round.
        first.gameObject().SetActive(false);
        first.gameObject().SetActive(true);
    }
}

TEST_F(Chain, AnExhaustedPoolTriesAgainAtTheNextStep) {
    scr_lvlCreator& c = Creator(1);
    pool(c, 0).SetActive(true);
    SpawnBunny();
    scr_platform& p = First({0, 2, 0});
    Frames(2);
    // A failed draw leaves the flag unset, and that is what makes the platform try again at each
    // step until an entry is free.
    EXPECT_FALSE(p.builtNext);
    pool(c, 0).SetActive(false);
    Frames(1);
    EXPECT_TRUE(p.builtNext);
    EXPECT_EQ(p.nextPlatformOBJ.get(), &pool(c, 0));
}

TEST_F(Chain, TheRescueGathersFarPlatformsUnderTheBunny) {
    Creator(60);
    SpawnBunny({5, 0, 0});
    // The bunny is at x 5, so this platform is 19.9 away sideways and stays, while the one at
    // -15.5 is 20.5 away and is moved to within 8 of the bunny, between -3 and 13. Height and
    // depth are kept.
    scr_platform& near = First({24.9f, 40, 1});
    scr_platform& far = *Platform("far", {-15.5f, 50, 2}).GetComponent<scr_platform>();
    Frames(1);
    scr_sceneManager::gameMode = mode::whale;
    Frames(1);
    EXPECT_EQ(near.transform().position(), (qw::Vector3{24.9f, 40, 1}));
    const qw::Vector3 at = far.transform().position();
    EXPECT_GE(at.x, -3);
    EXPECT_LE(at.x, 13);
    EXPECT_EQ(at.y, 50);
    EXPECT_EQ(at.z, 2);
}

TEST_F(Chain, DecorPlacerSwitchesOnOneAtEachActivation) {
    qw::GameObject& host = world.CreateObject("host");
    host.SetActive(false);
    std::vector<qw::GameObject*> kinds;
    for (int i = 0; i < 3; ++i) {
        kinds.push_back(&world.CreateObject("kind", &host));
        kinds.back()->SetActive(false);
    }
    auto* placer = host.AddComponent<scr_decorPlacer>();
    placer->decorOBJ = {kinds[0], nullptr, kinds[1], kinds[2]};
    int on = 0;
    // Just the host is switched, so decorations from earlier rounds stay on and add up. The picks
    // are random, hence up to 40 tries to see all three; activeSelf reads an object's own switch
    // even while its host is off.
    for (int i = 0; i < 40 && on < 3; ++i) {
        host.SetActive(true);
        host.SetActive(false);
        on = 0;
        for (auto* k : kinds) on += k->activeSelf() ? 1 : 0;
    }
    // Earlier ones stay on; an empty entry switches nothing on; an empty list is nothing at all.
    EXPECT_EQ(on, 3);
    placer->decorOBJ.clear();
    // With the list empty there is nothing to pick from, and the call must simply return.
    placer->PlaceDecor();
}

}  // namespace
}  // namespace run_test
