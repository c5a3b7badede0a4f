#pragma once
// The player's profile: process-wide values that every scene reads and changes directly, zero at
// process start. Part of it lives in the preferences store (profile_keys.hpp). Placing the component in
// a scene reloads the stored part each time that scene is built.
#include <cstdint>
#include <string>

#include "platform/core/component.hpp"

class scr_playerProfile : public qw::Component {
  public:
    static int carrots;
    static int counter_owlFlights;   // since launch
    static int counter_gamesPlayed;  // since launch
    static int counter_rocksBroken;
    static int counter_cloudWalker;
    static int counter_kangaroosRidden;
    static int counter_chickensStomped;
    static int counter_turtlesStomped;
    static int counter_ingameCarrotsCollected;
    static int counter_maxSpeedReached;
    static int counter_pinches;  // since launch
    static int counter_carrotsTapped;
    static int counter_gamesContinued;
    static bool firstTimePlaying;
    static std::int64_t highScore;  // stored as 32 bits
    static bool rated;
    static int ratingSteps;
    static int openedContinuousDays;
    static std::string lastPlayedDate;
    static bool watchedReelAdToday;

    // The profile load.
    void Awake() override;

    static void SaveCarrots();

    static void Register();

  private:
    static void Load();
};
