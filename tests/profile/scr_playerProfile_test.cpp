/*
 * Creating an object with the profile component loads the stored preferences into static fields,
 * then lets the day check adjust the streak and the daily reel flag. A table runs that load
 * against many stores and compares memory, the stored keys and the number of log lines. Further
 * tests load repeatedly to show what a load overwrites, and kill a process right after a save to
 * show that the data is already on disk. Because the profile is static, what one load leaves in
 * memory can affect the next, so the table resets it between cases.
 */
#include "profile/scr_playerProfile.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <climits>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "profile/profile_keys.hpp"
#include "profile_test_support.hpp"
#include "support/killed_child.hpp"

namespace qw::test {
namespace {

namespace fs = std::filesystem;
namespace keys = ProfileKeys;
using controlType = scr_controlManager::controlType;
using P = scr_playerProfile;

class PlayerProfileTest : public ProfileTest {};

// One load: what is stored and held in memory before it, and what must be true after it. A member
// that a case leaves out keeps the default given here and is still checked, so a case without
// carrots expects 0. Designated initialisers have to follow the order of these members.
struct LoadCase {
    const char* name = "";
    // The keys are views and do not own their text, so they must refer to strings that outlive the
    // table, such as the key constants.
    std::vector<std::pair<std::string_view, int>> stored{};  // integer keys before the load
    std::optional<std::string> playDate{};                   // "ppPlayDate" before the load
    std::function<void()> inMemory{};                        // what the process held before the load

    // After the load.
    std::int64_t highScore = 0;
    int carrots = 0;
    int ratingSteps = 0;
    bool rated = false;
    bool firstTimePlaying = false;
    int streak = 0;
    bool watchedReelAdToday = false;
    // Touch is also what the reset puts in memory, so a case that expects touch as the result of a
    // choice starts from another controller.
    controlType controller = controlType::touch;
    // An empty optional differs from a stored 0: the first demands that the key is absent, the
    // second that it was written.
    std::optional<int> storedStreak{};   // nullopt: the key is not written
    std::optional<int> storedWatched{};  // nullopt: the key is not written
    std::string lastPlayedDate{};
    // An exact count: a play date that is missing or cannot be read gives one line, and the other
    // cases must stay silent.
    std::size_t logLines = 0;
};

// Among the controller keys gamepad beats touch and touch beats tilt. If none of them is 1, the
// controller in memory is left alone.
TEST_F(PlayerProfileTest, LoadTable) {
    // With the clock at 14 March 2025, 09:30, these dates are 13 March 03:30, 12 March 07:30 and
    // 13 March 13:30. The last falls on the previous calendar day, but 20 hours are less than a
    // full day and count as none.
    const std::string hours30 = PlayedAgo(30 * kHour);
    const std::string hours50 = PlayedAgo(50 * kHour);
    const std::string hours20 = PlayedAgo(20 * kHour);
    // A negative age puts the date ahead of the clock, at 16 March, which gives -2 days.
    const std::string ahead48 = PlayedAgo(-48 * kHour);
    const std::string otherForm = "14.03.2025 09:30:00";  // written under another regional form

    // The days passed decide the outcome. One day adds 1 to the streak, two or more restart it at
    // 1, and zero or fewer keep it. On a new day the streak and a cleared reel flag are written
    // back; on the same day the store stays as it was. While the first-time flag is true, or its
    // key is missing, the count is one day, so an empty store leads from streak 0 to 1.
    const std::vector<LoadCase> cases = {
        {.name = "first start on a new device",
         .firstTimePlaying = true,
         .streak = 1,
         .storedStreak = 1,
         .storedWatched = 0},
        {.name = "while still playing for the first time every load is a new day",
         .stored = {{keys::kFirstTimePlaying, 1},
                    {keys::kOpenedContinuousDays, 3},
                    {keys::kWatchedReelAdToday, 1}},
         .playDate = hours20,
         .firstTimePlaying = true,
         .streak = 4,
         .storedStreak = 4,
         .storedWatched = 0,
         .lastPlayedDate = hours20},
        {.name = "played 30 h ago: streak + 1, reel flag cleared",
         .stored = {{keys::kFirstTimePlaying, 0},
                    {keys::kOpenedContinuousDays, 5},
                    {keys::kWatchedReelAdToday, 1}},
         .playDate = hours30,
         .streak = 6,
         .storedStreak = 6,
         .storedWatched = 0,
         .lastPlayedDate = hours30},
        {.name = "played 50 h ago: streak back to 1",
         .stored = {{keys::kFirstTimePlaying, 0},
                    {keys::kOpenedContinuousDays, 5},
                    {keys::kWatchedReelAdToday, 1}},
         .playDate = hours50,
         .streak = 1,
         .storedStreak = 1,
         .storedWatched = 0,
         .lastPlayedDate = hours50},
        {.name = "played 20 h ago: streak kept, reel flag read from the store",
         .stored = {{keys::kFirstTimePlaying, 0},
                    {keys::kOpenedContinuousDays, 5},
                    {keys::kWatchedReelAdToday, 1}},
         .playDate = hours20,
         .streak = 5,
         .watchedReelAdToday = true,
         .storedStreak = 5,
         .storedWatched = 1,
         .lastPlayedDate = hours20},
        {.name = "clock set back two days: no new day",
         .stored = {{keys::kFirstTimePlaying, 0},
                    {keys::kOpenedContinuousDays, 5},
                    {keys::kWatchedReelAdToday, 1}},
         .playDate = ahead48,
         .streak = 5,
         .watchedReelAdToday = true,
         .storedStreak = 5,
         .storedWatched = 1,
         .lastPlayedDate = ahead48},
        {.name = "touch and gamepad both set: gamepad",
         .stored = {{keys::kTouchController, 1}, {keys::kGamepadController, 1}},
         .inMemory = [] { scr_controlManager::currentController = controlType::tilt; },
         .firstTimePlaying = true,
         .streak = 1,
         .controller = controlType::gamepad,
         .storedStreak = 1,
         .storedWatched = 0},
        {.name = "tilt and touch both set: touch",
         .stored = {{keys::kTiltController, 1}, {keys::kTouchController, 1}},
         .inMemory = [] { scr_controlManager::currentController = controlType::gamepad; },
         .firstTimePlaying = true,
         .streak = 1,
         .controller = controlType::touch,
         .storedStreak = 1,
         .storedWatched = 0},
        {.name = "tilt alone: tilt",
         .stored = {{keys::kTiltController, 1}, {keys::kTouchController, 0}, {keys::kGamepadController, 0}},
         .firstTimePlaying = true,
         .streak = 1,
         .controller = controlType::tilt,
         .storedStreak = 1,
         .storedWatched = 0},
        {.name = "no controller key true: the one in memory stays",
         .stored = {{keys::kTouchController, 0}},
         .inMemory = [] { scr_controlManager::currentController = controlType::gamepad; },
         .firstTimePlaying = true,
         .streak = 1,
         .controller = controlType::gamepad,
         .storedStreak = 1,
         .storedWatched = 0},
        {.name = "missing keys take their defaults and overwrite memory",
         .stored = {{keys::kFirstTimePlaying, 0}},
         .playDate = hours20,
         .inMemory =
             [] {
                 // These values stand for an earlier state of the process. With no keys stored
                 // they must fall back to zero or false, all but the streak. The date is 20 hours
                 // old, so no new day follows and neither of the day check's keys is written.
                 P::highScore = 77;
                 P::carrots = 50;
                 P::ratingSteps = 9;
                 P::rated = true;
                 P::watchedReelAdToday = true;
                 P::openedContinuousDays = 9;
             },
         .streak = 9,  // missing streak: the value in memory stays
         .lastPlayedDate = hours20},
        {.name = "missing streak on a new day counts on from memory",
         .stored = {{keys::kFirstTimePlaying, 0}},
         .playDate = hours30,
         .inMemory = [] { P::openedContinuousDays = 7; },
         .streak = 8,
         .storedStreak = 8,
         .storedWatched = 0,
         .lastPlayedDate = hours30},
        {.name = "missing play date after the first time: a new day, said once",
         .stored = {{keys::kFirstTimePlaying, 0}, {keys::kOpenedContinuousDays, 5}},
         .inMemory = [] { P::lastPlayedDate = "from an earlier load"; },
         .streak = 6,
         .storedStreak = 6,
         .storedWatched = 0,
         .lastPlayedDate = "",
         .logLines = 1},
        {.name = "play date in another regional form: a new day, said once",
         .stored = {{keys::kFirstTimePlaying, 0}, {keys::kOpenedContinuousDays, 5}},
         .playDate = otherForm,
         .streak = 6,
         .storedStreak = 6,
         .storedWatched = 0,
         .lastPlayedDate = otherForm,
         .logLines = 1},
        {.name = "stored values are not bounded",
         .stored = {{keys::kHighscore, INT_MAX},
                    {keys::kCarrots, -50},
                    {keys::kRatingSteps, -3},
                    {keys::kRated, 1},
                    {keys::kFirstTimePlaying, 0},
                    {keys::kOpenedContinuousDays, -4}},
         .playDate = hours30,
         .highScore = INT_MAX,
         .carrots = -50,
         .ratingSteps = -3,
         .rated = true,
         .streak = -3,
         .storedStreak = -3,
         .storedWatched = 0,
         .lastPlayedDate = hours30},
        {.name = "lowest stored best score widens as it is",
         .stored = {{keys::kHighscore, INT_MIN}, {keys::kCarrots, INT_MAX}},
         .highScore = INT_MIN,
         .carrots = INT_MAX,
         .firstTimePlaying = true,
         .streak = 1,
         .storedStreak = 1,
         .storedWatched = 0},
        {.name = "a streak at the largest value stays there",
         .stored = {{keys::kFirstTimePlaying, 0}, {keys::kOpenedContinuousDays, INT_MAX}},
         .playDate = hours30,
         .streak = INT_MAX,
         .storedStreak = INT_MAX,
         .storedWatched = 0,
         .lastPlayedDate = hours30},
        {.name = "bools are true only for 1",
         .stored = {{keys::kRated, 2},
                    {keys::kFirstTimePlaying, 2},
                    {keys::kOpenedContinuousDays, 5},
                    {keys::kWatchedReelAdToday, -1},
                    {keys::kGamepadController, 2}},
         .playDate = hours20,
         .streak = 5,
         .storedStreak = 5,
         .storedWatched = -1,
         .lastPlayedDate = hours20},
    };

    for (const LoadCase& c : cases) {
        SCOPED_TRACE(c.name);
        store_.Close();  // empty again
        // The statics still hold the results of the case before, and a streak without a stored key
        // is taken from memory, so leftovers would change the outcome.
        ResetProfileStatics();
        Debug::Clear();
        for (const auto& [key, value] : c.stored) store_.SetInt(key, value);
        if (c.playDate) store_.SetString(keys::kPlayDate, *c.playDate);
        // Runs after the reset, which would otherwise wipe the values that the case puts in
        // memory.
        if (c.inMemory) c.inMemory();

        LoadProfile();

        // The field is wider than the stored int, so even the lowest int must arrive with its
        // value and sign unchanged.
        EXPECT_EQ(P::highScore, c.highScore);
        EXPECT_EQ(P::carrots, c.carrots);
        EXPECT_EQ(P::ratingSteps, c.ratingSteps);
        EXPECT_EQ(P::rated, c.rated);
        EXPECT_EQ(P::firstTimePlaying, c.firstTimePlaying);
        // A stored streak is not bounded below: -4 plus a new day gives -3, not a restart at 1.
        EXPECT_EQ(P::openedContinuousDays, c.streak);
        EXPECT_EQ(P::watchedReelAdToday, c.watchedReelAdToday);
        EXPECT_EQ(scr_controlManager::currentController, c.controller);
        EXPECT_EQ(P::lastPlayedDate, c.lastPlayedDate);
        EXPECT_EQ(Debug::LineCount(), c.logLines);

        // Asks for the key first, so that an absent key is not mistaken for a stored 0.
        auto storedInt = [&](std::string_view key) -> std::optional<int> {
            if (!store_.HasKey(key)) return std::nullopt;
            return store_.GetInt(key);
        };
        EXPECT_EQ(storedInt(keys::kOpenedContinuousDays), c.storedStreak);
        // The raw number is compared: a stored -1 loads as false, yet on the same day it stays -1
        // in the store.
        EXPECT_EQ(storedInt(keys::kWatchedReelAdToday), c.storedWatched);
        // Only the daily bonus panel moves the play date.
        EXPECT_EQ(store_.HasKey(keys::kPlayDate), c.playDate.has_value());
        if (c.playDate) {
            EXPECT_EQ(store_.GetString(keys::kPlayDate), *c.playDate);
        }
        // The load writes nothing but the day check's two keys.
        for (const std::string& key : store_.Keys()) {
            const bool written = key == keys::kOpenedContinuousDays || key == keys::kWatchedReelAdToday;
            // True for a key that the case itself put into the store. The lambda is called on the
            // spot and searches the case's list only when the key is not the play date. A key that
            // is neither given nor one of the day check's two fails the test by name.
            const bool given = key == keys::kPlayDate || [&] {
                for (const auto& entry : c.stored)
                    if (entry.first == key) return true;
                return false;
            }();
            EXPECT_TRUE(written || given) << key;
        }
    }
}

TEST_F(PlayerProfileTest, EveryLoadRereadsTheStoreAndMovesTheStreakAgain) {
    // No first-time key is stored, so each load in this test counts as a new day: the streak goes
    // from 0 to 1, is stored, and goes to 2 on the next load.
    store_.SetInt(keys::kCarrots, 10);
    LoadProfile();
    EXPECT_EQ(P::carrots, 10);
    EXPECT_EQ(P::openedContinuousDays, 1);

    // The store still says 10, so the next load discards this 99. A value has to be saved before a
    // load, as is done with 12 further down.
    P::carrots = 99;  // changed in memory, never saved
    P::counter_owlFlights = 4;
    LoadProfile();
    EXPECT_EQ(P::carrots, 10);
    EXPECT_EQ(P::counter_owlFlights, 4);  // not part of the load
    EXPECT_EQ(P::openedContinuousDays, 2);
    EXPECT_EQ(store_.GetInt(keys::kOpenedContinuousDays), 2);

    P::carrots = 12;
    P::SaveCarrots();
    LoadProfile();
    EXPECT_EQ(P::carrots, 12);
}

TEST_F(PlayerProfileTest, SavedCarrotsSurviveAKilledProcess) {
    // mkdtemp replaces the X characters in place, so this has to be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/qw-profile-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const fs::path dir = pattern;
    const fs::path file = dir / std::string(kPrefsFileName);

    // The body runs in another process, so its 4321 is not set in this one: whatever is found
    // later must come from the file. The kill follows directly after the save, so no destructor
    // gets a chance to write anything out.
    ASSERT_EQ(RunInKilledChild([&] {
                  PreferencesStore store;
                  // Returning here ends the body before the kill is reached.
                  if (!store.Open(file)) return;
                  PlayerPrefs::Bind(&store);
                  P::carrots = 4321;
                  P::SaveCarrots();
                  KillThisProcess();
              }),
              "");
    ASSERT_TRUE(fs::exists(file.string() + "-wal"));  // killed before any checkpoint or clean close

    {
        PreferencesStore store;
        // Opening the file again has to bring back what the write-ahead log still holds, since the
        // killed process did not merge it into the main file.
        ASSERT_TRUE(store.Open(file));
        PlayerPrefs::Bind(&store);
        LoadProfile();
        EXPECT_EQ(P::carrots, 4321);
        // The binding is a plain pointer, so it goes back to the fixture's store before the local
        // one is destroyed at the end of this block.
        PlayerPrefs::Bind(&store_);
    }
    // The overload with an error code does not throw for a failed removal, so leftover files
    // cannot fail the test. By now the store in the directory has gone out of scope.
    std::error_code ignored;
    fs::remove_all(dir, ignored);
}

}  // namespace
}  // namespace qw::test
