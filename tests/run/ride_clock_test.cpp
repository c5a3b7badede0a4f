#include "run/ride_clock.hpp"

#include <gtest/gtest.h>

namespace {

// Steps the clock once a frame from `from` to `to` (seconds), in play or halted; the first frame
// at which the ride ran out, or -1.
float Play(RideClock& c, float from, float to, bool ingame, bool owl = false) {
    constexpr float dt = 0.25f;
    for (float t = from; t <= to + 1e-4f; t += dt)
        if (StepRideClock(c, t, dt, ingame, owl)) return t;
    return -1;
}

TEST(RideClock, EndsAtAFixedMomentInPlay) {
    RideClock c{10, 7, false};
    EXPECT_EQ(Play(c, 10, 30, true), 17.25f);
    RideClock super{10, 14, false};
    EXPECT_EQ(Play(super, 10, 30, true), 24.25f);
}

TEST(RideClock, StandsStillWhileHaltedAndDuringAFlight) {
    RideClock halted{0, 7, false};
    Play(halted, 0, 4, true);
    Play(halted, 4, 50, false);  // 3 s left at the first halted frame
    EXPECT_TRUE(halted.gameHaltedFlag);
    EXPECT_EQ(Play(halted, 50, 60, true), 53.25f);
    EXPECT_FALSE(halted.gameHaltedFlag);

    // The time left when the flight begins is still left when it ends.
    RideClock flying{0, 7, false};
    Play(flying, 0, 1.75f, true);
    Play(flying, 2, 40, true, true);
    EXPECT_EQ(Play(flying, 40.25f, 60, true), 45.5f);
}

TEST(RideClock, ALaterHaltGivesBackTheTimeTakenAtTheFirst) {
    // Halted at 4 with 3 s left, resumed at 10: a second halt at 12, with 1 s left, does not take
    // the time again, so the ride resumes with the 3 s taken at the first halt.
    RideClock c{0, 7, false};
    Play(c, 0, 3.75f, true);
    Play(c, 4, 9.75f, false);
    EXPECT_EQ(Play(c, 10, 11.75f, true), -1);
    Play(c, 12, 19.75f, false);
    EXPECT_EQ(Play(c, 20, 30, true), 23.0f);
}

TEST(RideClock, ARideStartedWhileTheFlagStandsResumesWithItsFullLength) {
    RideClock c{0, 7, false};
    Play(c, 0, 3.75f, true);
    Play(c, 4, 5, false);
    // A new ride at 6, as ActivateKangaroo starts it; the flag stays set.
    c.timer = 6;
    c.offsetTime = 7;
    Play(c, 6, 8, true);
    Play(c, 8.25f, 20, false);
    EXPECT_EQ(Play(c, 20, 40, true), 27.25f);
}

TEST(RideClock, OwlsLetGoFasterAtHigherLevels) {
    EXPECT_EQ(OwlExitSpeed(0), 30);
    EXPECT_EQ(OwlExitSpeed(4), 70);
    EXPECT_EQ(OwlExitSpeed(10), 130);
}

}  // namespace
