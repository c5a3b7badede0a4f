/*
 * Checks the steering decision on plain data, without a world: a view of the hop and a list of
 * platforms go in, and -1, 0 or 1 comes out.
 */
#include "autoplay/autoplay_plan.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Level 1 on the ground at y = 0: the hop tops out 7.5 units higher.
HopView OnTheGround() {
    HopView b;
    b.state = playerState::resetting;
    b.grounded = false;  // launching
    b.launchY = 30;
    b.deccelerateY = 60;
    b.sideSpeed = 21;
    return b;
}

TEST(AutoplayPlan, SteersTowardTheHighestPlatformAboveInReach) {
    // The spot at 11 is above the 7.5 the hop reaches, so the one at 6 wins over the one at 5.
    const std::vector<PlatformSpot> column = {{0, 0}, {8, 5}, {6, 6}, {0, 11}};
    EXPECT_EQ(PlanSteer(OnTheGround(), column), 1);
    HopView b = OnTheGround();
    b.x = 7;
    EXPECT_EQ(PlanSteer(b, column), -1) << "already past it";
    // Being 0.2 off the middle is near enough to stop steering.
    b.x = 6.2f;
    EXPECT_EQ(PlanSteer(b, column), 0) << "over it";
}

TEST(AutoplayPlan, PrefersSolidGroundToACloud) {
    const std::vector<PlatformSpot> world = {{0, 0}, {-8, 5}, {8, 6, 3, false}};
    EXPECT_EQ(PlanSteer(OnTheGround(), world), -1);
    const std::vector<PlatformSpot> onlyCloud = {{0, 0}, {8, 6, 3, false}};
    EXPECT_EQ(PlanSteer(OnTheGround(), onlyCloud), 1) << "a cloud is still better than nothing";
}

TEST(AutoplayPlan, IgnoresWhatTheHopCannotReach) {
    struct Case {
        PlatformSpot next;
        int expected;
        const char* why;
    };
    // 7.4 is under the 7.5 peak and still refused, so a platform needs some room below the top of
    // the hop.
    const Case cases[] = {
        {{5, 7.4f}, 0, "too high for this hop: stay over the start"},
        {{40, 5}, 0, "too far to the side"},
        {{10, 5}, 1, "in reach"},
    };
    for (const Case& c : cases) {
        const std::vector<PlatformSpot> world = {{0, 0}, c.next};
        EXPECT_EQ(PlanSteer(OnTheGround(), world), c.expected) << c.why;
    }
}

TEST(AutoplayPlan, NoSteeringWhileSquashing) {
    HopView b = OnTheGround();
    // Resetting while grounded is the squash before the launch, so even a platform in reach gives
    // no steering.
    b.grounded = true;
    EXPECT_EQ(PlanSteer(b, std::vector<PlatformSpot>{{0, 0}, {8, 5}}), 0);
}

TEST(AutoplayPlan, FallingPastEverythingComesBackOverTheHighestBelow) {
    HopView b;
    b.state = playerState::falling;
    b.vy = -20;
    b.x = 3;
    b.y = 4;
    b.groundY = 5;  // missed the platform at 10 and dropped below the start
    b.deccelerateY = 60;
    b.sideSpeed = 21;
    // From a height of 4 only the spots at 0 and -10 are below; the higher is at x = -4, left of
    // the bunny's 3.
    const std::vector<PlatformSpot> world = {{-4, 0}, {0, 5}, {10, 10}, {8, -10}};
    EXPECT_EQ(PlanSteer(b, world), -1);
}

}  // namespace
