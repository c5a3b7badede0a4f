// The whole chain over a long climb: it stays ahead of the bunny, recycles what falls behind and
// allocates nothing once every multi platform has made its copies.
#include <gtest/gtest.h>

#include <algorithm>

#include "chain_world.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "run/scr_cloud.hpp"
#include "run/scr_decorPlacer.hpp"
#include "run/scr_destroyObjectsUnderSea.hpp"
#include "run/scr_platformMoving.hpp"
#include "run/scr_platformMulti.hpp"
#include "support/allocation_counter.hpp"

namespace run_test {
namespace {

class Climb : public ChainWorld {
  protected:
    // A pool laid out like the run's: plain, rock and cloud platforms first, then moving ones,
    // then multi platforms, each with decor and the under-sea check.
    scr_lvlCreator& MixedPool() {
        scr_lvlCreator& c = Creator(60);
        for (int i = 0; i < 60; ++i) {
            qw::GameObject& p = pool(c, i);
            p.AddComponent<scr_destroyObjectsUnderSea>();
            if (i % 3 == 1) p.tag = "PlatformRock";
            if (i % 3 == 2 && i < 29) {
                p.tag = "PlatformCloud";
                p.AddComponent<qw::SpriteRenderer>();
                p.AddComponent<scr_cloud>();
            }
            if (i >= 29 && i < 38) p.AddComponent<scr_platformMoving>()->maxSpeedX = 0.1f;
            if (i >= 38) p.AddComponent<scr_platformMulti>();
            auto* placer = p.AddComponent<scr_decorPlacer>();
            for (int d = 0; d < 3; ++d) {
                qw::GameObject& bush = world.CreateObject("bush", &p);
                bush.SetActive(false);
                placer->decorOBJ.emplace_back(&bush);
            }
            qw::GameObject& slot = world.CreateObject("slot", &p);
            p.GetComponent<scr_platform>()->decor.emplace_back(&slot);
        }
        return c;
    }
    float HighestPlatform(scr_lvlCreator& c) {
        float top = -1e9f;
        for (auto& p : c.platformsPool)
            if (p->activeSelf()) top = std::max(top, p->transform().position().y);
        return top;
    }
};

TEST_F(Climb, TheChainRunsAheadForTwoThousandMetresWithoutAllocating) {
    scr_lvlCreator& c = MixedPool();
    scr_player& bunny = SpawnBunny({0, 0, 0});
    bunny.SetEnabled(false);
    Platform("start", {0, 2, 0});
    constexpr int kFrames = 4000;
    std::size_t allocations = 0;
    int mostInUse = 0;
    for (int f = 0; f < kFrames; ++f) {
        qw::test::AllocationCounter counter;
        bunny.transform().SetPosition({0, static_cast<float>(f) * 0.5f, 0});
        Frames(1);
        if (f >= kFrames / 2) allocations += counter.Count();
        int inUse = 0;
        for (auto& p : c.platformsPool) inUse += p->activeSelf() ? 1 : 0;
        mostInUse = std::max(mostInUse, inUse);
        // Each platform builds at its own physics step, so the chain needs a few to get ahead.
        if (f > 10) {
            ASSERT_GT(HighestPlatform(c), bunny.transform().position().y + 15) << "frame " << f;
        }
    }
    EXPECT_EQ(allocations, 0u);
    // From 20 above the bunny down to 80 below, at gaps of 3.5 to 6.5 units.
    EXPECT_LE(mostInUse, 40);
    EXPECT_EQ(ErrorLines("every platform of the pool is in use"), 0);
}

}  // namespace
}  // namespace run_test
