/*
 * Checks how the run's season follows the bunny's score, and what a new manager resets. The
 * manager compares the score with seasonFlag on its first frame and then every ten game seconds; a
 * higher score moves the season on by one, raises the flag by 250 and raises SeasonChanged. The
 * season and the mode are static, so they outlast a single manager, while the flag belongs to the
 * instance. The tests set the score directly and let frames pass to reach a check.
 */
#include "run/scr_sceneManager.hpp"

#include <gtest/gtest.h>

#include "run_world.hpp"

namespace run_test {
namespace {

// Counts season advances as a listener would.
class SeasonListener : public qw::Component {
  public:
    int heard = 0;
    // The subscription happens in Start, so a listener needs a frame after it is added before it
    // can hear anything.
    void Start() override { GameEvents::SeasonChanged.Add(this, &SeasonListener::Heard); }
    void Heard() { ++heard; }
};

class GameState : public RunWorld {
  protected:
    void SetUp() override {
        // The bunny is made before the manager, which reads its score.
        bunny = &SpawnBunny();
        state = &Add<scr_sceneManager>("sceneManager");
    }
    // Game seconds, in whole frames.
    void Seconds(double s) { Frames(static_cast<int>(s * 30 + 0.5)); }

    scr_player* bunny = nullptr;
    scr_sceneManager* state = nullptr;
};

TEST_F(GameState, ChangeSeasonCycles) {
    const Season order[] = {Season::summer, Season::autumn, Season::winter, Season::spring, Season::summer};
    for (const Season next : order) {
        state->ChangeSeason();
        EXPECT_EQ(scr_sceneManager::currentSeason, next);
    }
}

TEST_F(GameState, SeasonAdvancesOnlyAboveTheFlagAtTheTenSecondCheck) {
    auto& listener = Add<SeasonListener>("weather");
    bunny->score = 250;
    Frames(1);  // the first check runs at once
    Seconds(10);
    EXPECT_EQ(scr_sceneManager::currentSeason, Season::spring) << "exactly 250 is not enough";
    bunny->score = 251;
    // This stops half a second short of the check at about 20 s; the 0.6 s that follow carry the
    // clock past it.
    Seconds(9.5);
    EXPECT_EQ(scr_sceneManager::currentSeason, Season::spring) << "waits for the next check";
    Seconds(0.6);
    EXPECT_EQ(scr_sceneManager::currentSeason, Season::summer);
    EXPECT_EQ(state->seasonFlag, 500);
    EXPECT_EQ(listener.heard, 1);
}

TEST_F(GameState, ALongClimbCatchesUpOneSeasonPerCheck) {
    bunny->score = 240;
    Frames(1);
    bunny->score = 800;
    // A score of 800 passes 250, 500 and 750 in three separate checks. The fourth compares it with
    // 1000 and changes nothing.
    const Season expected[] = {Season::summer, Season::autumn, Season::winter, Season::winter};
    const int flags[] = {500, 750, 1000, 1000};
    for (int i = 0; i < 4; ++i) {
        Seconds(10);
        EXPECT_EQ(scr_sceneManager::currentSeason, expected[i]) << i;
        EXPECT_EQ(state->seasonFlag, flags[i]) << i;
    }
}

TEST_F(GameState, PausedTimeChecksNothing) {
    bunny->score = 300;
    qw::Time::SetTimeScale(0);
    // Frames still run here, but game time stands still, so even the check that normally comes at
    // once is held back until the scale returns to 1.
    Seconds(30);
    EXPECT_EQ(scr_sceneManager::currentSeason, Season::spring);
    qw::Time::SetTimeScale(1);
    Frames(1);
    EXPECT_EQ(scr_sceneManager::currentSeason, Season::summer);
}

TEST_F(GameState, WithoutListenersOrBunnyTheCheckIsQuiet) {
    bunny->score = 300;
    Frames(1);
    EXPECT_EQ(state->seasonFlag, 500) << "no listener: the flag still advances";
    world.Destroy(bunny->gameObject());
    // Twenty seconds cover two more checks, which have to get by without a bunny to read.
    Seconds(20);
    EXPECT_EQ(state->seasonFlag, 500);
}

TEST_F(GameState, ANewRunSceneStartsInSpringAndKeepsTheMode) {
    scr_sceneManager::currentSeason = Season::winter;
    scr_sceneManager::gameMode = mode::dead;
    Add<scr_sceneManager>("next run");
    EXPECT_EQ(scr_sceneManager::currentSeason, Season::spring);
    EXPECT_EQ(scr_sceneManager::gameMode, mode::dead);
}

TEST_F(GameState, TouchControlTurnsOnTheTouchAreas) {
    qw::GameObject& areas = world.CreateObject("touchController");
    // Starting inactive means that an active object afterwards can only be the manager's doing.
    areas.SetActive(false);
    state->touchController = &areas;
    Frames(1);
    EXPECT_TRUE(areas.activeSelf());
}

}  // namespace
}  // namespace run_test
