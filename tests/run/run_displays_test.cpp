/*
 * Runs ViewEdgeX and StretchStep over tables of worked cases, the first placing an x relative to
 * the view's side edge, the second moving the bunny's scale on by one frame.
 */
#include <gtest/gtest.h>

#include "run/scr_playerStretchUp.hpp"
#include "run/scr_viewEdge.hpp"

namespace {

TEST(ViewEdgeX, KeepsTheNarrowestViewsPlatformsInsideBothAspects) {
    struct Case {
        float halfHeight, aspect, side, inset, x;
    } const cases[] = {
        {29, 0.5625f, 1, -1, 29 * 0.5625f + 1},                     // wall just outside the window's edge
        {24, 1080.f / 2340.f, -1, 3, -(24 * 1080.f / 2340.f - 3)},  // phone limit, 3 units in
        {24, 0.5625f, 1, 3, 24 * 0.5625f - 3},
    };
    // A positive inset lies inside the view: 24 * 0.5625 = 13.5, less 3, gives 10.5, and side -1
    // mirrors the result.
    for (const Case& c : cases) EXPECT_FLOAT_EQ(ViewEdgeX(0, c.halfHeight, c.aspect, c.side, c.inset), c.x);
}

TEST(StretchStep, FollowsTheHopState) {
    const float dt = 0.1f;
    struct Case {
        qw::Vector3 in;
        playerState state;
        float vy;
        qw::Vector3 out;
    } const cases[] = {
        {{1, 1, 1}, playerState::falling, -5, {1, 1, 1}},
        {{1.2f, 0.8f, 1}, playerState::resetting, 0, {2 - 0.92f, 0.92f, 1}},
        {{-1, 1, 1}, playerState::hopping, 20, {2 - 1.2f, 1.2f, 1}},   // facing left reads as a size
        {{0.8f, 1.2f, 1}, playerState::hopping, 20, {0.8f, 1.2f, 1}},  // tall enough: left alone
        {{0.9f, 1.1f, 1},
         playerState::hopping,
         5,
         {0.9f + 0.1f * 0.9f * 0.9f * 1.1f, 2 - (0.9f + 0.0891f), 1}},
    };
    for (const Case& c : cases) {
        // In each row the resulting x and y add up to 2, so the bunny gets narrower as it gets
        // taller: 0.92 high goes with 1.08 wide.
        const qw::Vector3 s = StretchStep(c.in, c.state, c.vy, dt);
        EXPECT_NEAR(s.x, c.out.x, 1e-5f);
        EXPECT_NEAR(s.y, c.out.y, 1e-5f);
    }
}

}  // namespace
