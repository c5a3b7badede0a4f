// The kangaroo ride and the owl flight on the bunny: their start and their timers.
#include <gtest/gtest.h>

#include "chain_world.hpp"
#include "climb_reports_fixture.hpp"
#include "platform/core/time.hpp"
#include "run/player_rides.hpp"
#include "run/scr_kangaroo.hpp"
#include "run/scr_owl.hpp"
#include "services/ServiceIds.hpp"

namespace run_test {
namespace {

// Puts both ride timers on the bunny itself, where StartKangarooRide and StartOwlFlight are called
// on it directly. Frames then move the timers on, and the tests read kangarooMode and owlMode to
// see when a ride is over. Both timers share one poof template, so Poofs counts the copies of
// either.
class Rides : public ChainWorld {
  protected:
    void SetUp() override {
        scr_sceneManager::gameMode = mode::ingame;
        gauge = &Add<scr_speedometer>("speedometer");
        bunny = &SpawnBunny({0, 0, 0});
        poof = &world.CreateTemplate("poof");
        kangaroo = bunny->gameObject().AddComponent<scr_kangaroo>();
        kangaroo->prtcl_kangarooPoof = poof;
        owl = bunny->gameObject().AddComponent<scr_owl>();
        owl->prtcl_owlPoof = poof;
        bunny->SetEnabled(false);  // holds still; the timers are what is under test
    }
    int Poofs() const {
        int n = 0;
        // Switched-off copies count as well, so a copy that is put away and used again still adds
        // up to one.
        for (qw::GameObject* r : world.roots()) n += r->name == "poof" ? 1 : 0;
        return n;
    }
    // Frames until the ride is over, in seconds of game time at its end; -1 if it lasts.
    double RideEndsAt(double limit) {
        while (bunny->kangarooMode && qw::Time::timeAsDouble() < limit) Frames(1);
        // The -1 makes a ride that outlasts the limit fail the callers' checks on its length.
        return bunny->kangarooMode ? -1 : qw::Time::timeAsDouble();
    }

    scr_speedometer* gauge = nullptr;
    scr_player* bunny = nullptr;
    qw::GameObject* poof = nullptr;
    scr_kangaroo* kangaroo = nullptr;
    scr_owl* owl = nullptr;
};

TEST_F(Rides, TimersTakeTheirLengthsFromThePowerUpsBeforeTheFirstFrame) {
    Frames(1);
    EXPECT_EQ(kangaroo->offsetTime, 7);
    EXPECT_EQ(owl->milage, 100);
    qw::GameObject& other = world.CreateObject("other");
    auto* b = other.AddComponent<scr_player>();
    // The power-ups are set before the new bunny's first frame, since that is when its timers take
    // their lengths: 14 instead of 7, and 200 instead of 100.
    b->pUpActivated[static_cast<std::size_t>(productID::superSkippy)] = true;
    b->pUpActivated[static_cast<std::size_t>(productID::superOwl)] = true;
    auto* k = other.AddComponent<scr_kangaroo>();
    auto* o = other.AddComponent<scr_owl>();
    Frames(1);
    EXPECT_EQ(k->offsetTime, 14);
    EXPECT_EQ(o->milage, 200);
}

TEST_F(Rides, AKangarooRideLastsSevenSecondsOrFourteenWithSuperSkippy) {
    for (const bool super : {false, true}) {
        SCOPED_TRACE(super);
        bunny->pUpActivated[static_cast<std::size_t>(productID::superSkippy)] = super;
        Frames(1);
        const double start = qw::Time::timeAsDouble();
        StartKangarooRide(*bunny);
        EXPECT_TRUE(bunny->kangarooMode);
        const double end = RideEndsAt(start + 20);
        const double length = super ? 14 : 7;
        // The ride ends on the first frame past its length, so it runs strictly longer, but by no
        // more than one frame of 1/30 s; the 1e-4 allows for rounding.
        EXPECT_GT(end - start, length);
        EXPECT_LE(end - start, length + 1.0 / 30 + 1e-4);
        EXPECT_FALSE(kangaroo->gameHaltedFlag);
    }
    EXPECT_EQ(Poofs(), 1) << "one poof copy, played out and taken again";
}

TEST_F(Rides, TheRideWaitsWhileTheGameIsHaltedOrPaused) {
    Frames(1);
    const double start = qw::Time::timeAsDouble();
    StartKangarooRide(*bunny);
    Frames(120);  // 4 s of the ride, 3 s left
    scr_sceneManager::gameMode = mode::market;
    Frames(300);
    // At time scale 0 frames still run while game time stands still, which is a different halt
    // from the market's, where time goes on.
    qw::Time::SetTimeScale(0);
    Frames(300);
    qw::Time::SetTimeScale(1);
    EXPECT_TRUE(bunny->kangarooMode);
    scr_sceneManager::gameMode = mode::ingame;
    const double resumed = qw::Time::timeAsDouble();
    // 4 s of riding, 10 s in the market and the last 3 s make about 17 s from the start, so a
    // limit of 30 leaves room.
    const double end = RideEndsAt(start + 30);
    EXPECT_NEAR(end - resumed, 3, 0.1);
}

TEST_F(Rides, AnOwlFlightEndsARideAndStopsItsClock) {
    SignedInReports reports(world);
    Frames(1);
    StartKangarooRide(*bunny);
    bunny->iPx.x = 0.3f;
    bunny->speedX = 70;
    // A flipped, squashed bunny, so that the check for a scale of 1 shows both the facing and the
    // stretch being dropped.
    bunny->transform().SetLocalScale({-1.3f, 0.7f, 1});
    StartOwlFlight(*bunny);
    EXPECT_FALSE(bunny->kangarooMode);
    EXPECT_TRUE(bunny->owlMode);
    EXPECT_FALSE(bunny->grounded);
    EXPECT_EQ(bunny->transform().localScale(), (qw::Vector3{1, 1, 1}));
    // The sideways speed is the input times speedX: 0.3 * 70 = 21.
    EXPECT_FLOAT_EQ(bunny->moveDirection.x, 21);
    EXPECT_EQ(bunny->moveDirection.y, 0);
    EXPECT_EQ(scr_playerProfile::counter_owlFlights, 1);
    EXPECT_EQ(scr_playerProfile::counter_kangaroosRidden, 1);
    using S = ServiceIds;
    // All three steps belong to the kangaroo ride; the flight sends none.
    EXPECT_EQ(reports.Steps(),
              (std::vector<std::string>{S::achievement_friend_of_skippy, S::achievement_best_transport_ever,
                                        S::achievement_skippy__corvel__bff}));
    // The kangaroo's timer keeps its times but has nothing to end.
    Frames(300);
    // The flight ended the ride without a poof, and as the score does not rise, the flight itself
    // is still going on.
    EXPECT_EQ(Poofs(), 0);
}

TEST_F(Rides, AKangarooTakenDuringAFlightWaitsForItsEnd) {
    Frames(1);
    StartOwlFlight(*bunny);
    StartKangarooRide(*bunny);
    // 300 frames are 10 s, longer than the whole ride, yet it is still on because the flight holds
    // its clock.
    Frames(300);
    EXPECT_TRUE(bunny->kangarooMode);
    // The flight is ended by hand, and the ride then has its full 7 s ahead of it.
    bunny->owlMode = false;
    const double landed = qw::Time::timeAsDouble();
    EXPECT_NEAR(RideEndsAt(landed + 20) - landed, 7, 0.1);
}

TEST_F(Rides, TheTenthTwentiethAndFiftiethRidesUnlock) {
    SignedInReports reports(world);
    Frames(1);
    // The counters go up at the start of a ride, so none of the fifty has to run to its end.
    for (int i = 0; i < 50; ++i) StartKangarooRide(*bunny);
    for (int i = 0; i < 50; ++i) StartOwlFlight(*bunny);
    using S = ServiceIds;
    EXPECT_EQ(reports.Unlocks(),
              (std::vector<std::string>{S::achievement_hi_skippy, S::achievement_from_the_land_down_under,
                                        S::achievement_skip__hop, S::achievement_wise_owl_x10,
                                        S::achievement_wise_owl_x20, S::achievement_wise_owl_x50}));
    // Three steps for each of the 50 kangaroo rides, and none for the owl flights.
    EXPECT_EQ(reports.Steps().size(), 150u);
}

TEST_F(Rides, AnOwlFlightEndsOnceTheScoreHasRisenByMoreThanItsMilage) {
    struct Case {
        bool super;
        int level, lastScoreOn, firstScoreOff;
    };
    // From a score of 250, a milage of 100 still holds at 350 and is passed at 351; with superOwl
    // the 200 holds at 450 and is passed at 451.
    for (const Case c : {Case{false, 0, 350, 351}, Case{true, 10, 450, 451}}) {
        SCOPED_TRACE(c.super);
        bunny->pUpActivated[static_cast<std::size_t>(productID::superOwl)] = c.super;
        gauge->speedLvl = c.level;
        bunny->score = 250;
        StartOwlFlight(*bunny);
        bunny->score = c.lastScoreOn;
        scr_sceneManager::gameMode = mode::dead;  // the timer runs in every mode
        Frames(1);
        EXPECT_TRUE(bunny->owlMode);
        bunny->score = c.firstScoreOff;
        Frames(1);
        EXPECT_FALSE(bunny->owlMode);
        EXPECT_EQ(bunny->hopState, playerState::hopping);
        // The bunny leaves the owl with an upward speed set by the level: 30 at level 0 and 130 at
        // level 10.
        EXPECT_EQ(bunny->moveDirection.y, 30 + 10 * c.level);
    }
}

}  // namespace
}  // namespace run_test
