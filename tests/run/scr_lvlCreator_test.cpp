/*
 * Checks which pool entry TakeCandidate hands out. It draws among the free entries of a range that
 * depends on the number passed in, falls back to the first free entry beyond that range, and
 * returns null when none is left. Bad pools are reported as errors, and the side limits are read
 * from marker objects.
 */
#include "run/scr_lvlCreator.hpp"

#include <gtest/gtest.h>

#include <set>

#include "chain_world.hpp"

namespace run_test {
namespace {

class PoolDraw : public ChainWorld {
  protected:
    void InUse(scr_lvlCreator& c, int first, int last) {
        for (int i = first; i <= last; ++i) pool(c, i).SetActive(true);
    }
};

TEST_F(PoolDraw, DrawsSpreadOverTheRangeOnly) {
    scr_lvlCreator& c = Creator(60);
    std::set<int> seen;
    // 29 entries are in range, so missing a given one in 400 even draws has a chance of
    // (28/29)^400, below one in a million. The set is sorted, so its ends are the lowest and
    // highest index drawn.
    for (int i = 0; i < 400; ++i) seen.insert(IndexOf(c, c.TakeCandidate(50)));
    EXPECT_EQ(*seen.begin(), 0);
    EXPECT_EQ(*seen.rbegin(), 28);
    EXPECT_GT(seen.size(), 25u);
}

TEST_F(PoolDraw, AFullRangeGivesTheFirstFreeEntry) {
    scr_lvlCreator& c = Creator(60);
    InUse(c, 0, 28);
    pool(c, 17).SetActive(false);
    EXPECT_EQ(IndexOf(c, c.TakeCandidate(50)), 17);
    pool(c, 17).SetActive(true);
    // Nothing left in the range: the first free entry of the whole drawable pool.
    EXPECT_EQ(IndexOf(c, c.TakeCandidate(50)), 29);
}

TEST_F(PoolDraw, AnExhaustedPoolBuildsNothingAndSaysSoOnce) {
    scr_lvlCreator& c = Creator(50);
    InUse(c, 0, 48);
    // The last entry is free but never drawn.
    EXPECT_EQ(c.TakeCandidate(600), nullptr);
    // The second failure passes another number and must still add no second error line.
    EXPECT_EQ(c.TakeCandidate(20), nullptr);
    EXPECT_EQ(ErrorLines("every platform of the pool is in use"), 1);
    pool(c, 3).SetActive(false);
    EXPECT_EQ(IndexOf(c, c.TakeCandidate(600)), 3);
}

TEST_F(PoolDraw, EmptyEntriesAreNeverTaken) {
    scr_lvlCreator& c = Creator(50);
    InUse(c, 0, 48);
    c.platformsPool[5] = nullptr;
    // The hole at 5 is not in use, yet it must not count as free.
    EXPECT_EQ(c.TakeCandidate(600), nullptr);
}

TEST_F(PoolDraw, AShortOrHolePoolIsNamedAtStart) {
    scr_lvlCreator& c = Creator(30);
    c.platformsPool[4] = nullptr;
    Frames(1);
    EXPECT_EQ(ErrorLines("scr_lvlCreator on \"levelCreator\": platformsPool holds 30 entries"), 1);
    EXPECT_EQ(ErrorLines("platformsPool entry 4 is empty"), 1);
}

TEST_F(PoolDraw, LimitsComeFromTheMarkersOrAreOpen) {
    scr_lvlCreator& c = Creator(48);
    EXPECT_EQ(c.leftLimit(), -14);
    EXPECT_EQ(c.rightLimit(), 14);
    c.boundaryL = nullptr;
    EXPECT_LT(c.leftLimit(), -1e30f);
}

}  // namespace
}  // namespace run_test
