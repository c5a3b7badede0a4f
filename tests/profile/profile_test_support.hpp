#pragma once
// A fresh process for the profile: every static back at its start value, an empty store of our own,
// the calendar fixed at a known moment in the "C" regional form, a quiet log.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "menu/scr_controlManager.hpp"
#include "platform/engine/engine.hpp"
#include "platform/system/calendar.hpp"
#include "platform/system/log.hpp"
#include "platform/system/prefs_store.hpp"
#include "profile/scr_playerProfile.hpp"

namespace qw::test {

inline void ResetProfileStatics() {
    using P = scr_playerProfile;
    P::carrots = 0;
    P::counter_owlFlights = 0;
    P::counter_gamesPlayed = 0;
    P::counter_rocksBroken = 0;
    P::counter_cloudWalker = 0;
    P::counter_kangaroosRidden = 0;
    P::counter_chickensStomped = 0;
    P::counter_turtlesStomped = 0;
    P::counter_ingameCarrotsCollected = 0;
    P::counter_maxSpeedReached = 0;
    P::counter_pinches = 0;
    P::counter_carrotsTapped = 0;
    P::counter_gamesContinued = 0;
    P::firstTimePlaying = false;
    P::highScore = 0;
    P::rated = false;
    P::ratingSteps = 0;
    P::openedContinuousDays = 0;
    P::lastPlayedDate.clear();
    P::watchedReelAdToday = false;
    scr_controlManager::currentController = scr_controlManager::controlType::touch;
}

class ProfileTest : public ::testing::Test {
  protected:
    static constexpr DateTime kNow{2025, 3, 14, 9, 30, 0};

    void SetUp() override {
        Debug::SetEcho(false);
        Debug::Clear();
        ASSERT_TRUE(Calendar::SetTimeLocale("C"));
        Calendar::SetNow(kNow);
        PlayerPrefs::Bind(&store_);
        ResetProfileStatics();
    }
    void TearDown() override {
        PlayerPrefs::Bind(nullptr);
        ResetProfileStatics();
        Calendar::UseSystemClock();
        Debug::Clear();
        Debug::SetEcho(true);
    }

    static constexpr std::int64_t kHour = 3600;
    static constexpr std::int64_t kMinute = 60;

    // The play date as the daily bonus panel would have saved it that many seconds ago.
    static std::string PlayedAgo(std::int64_t seconds) {
        return Calendar::ToGeneralString(kNow.AddSeconds(-seconds));
    }

    // Creating an object that carries the profile runs the profile load.
    void LoadProfile() { engine_.world().CreateObject("Profile").AddComponent<scr_playerProfile>(); }

    PreferencesStore store_;  // in memory
    Engine engine_;
};

}  // namespace qw::test
