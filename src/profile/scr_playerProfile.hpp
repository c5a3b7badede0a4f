#pragma once
// The player's profile: process-wide values that every scene reads and changes directly, zero at
// process start. Part of it lives in the preferences store (profile_keys.hpp). Placing the component in
// a scene reloads the stored part each time that scene is built.
#include <cstdint>
#include <string>

#include "platform/core/component.hpp"
#include "platform/core/component_registration.hpp"

// Every value of the profile, written once: the statics below, their registration for scripts and
// dumps, and their listing all come from this table.
#define QW_PROFILE_VALUES(X)                              \
    X(int, carrots, 0)                                    \
    X(int, counter_owlFlights, 0)  /* since launch */     \
    X(int, counter_gamesPlayed, 0) /* since launch */     \
    X(int, counter_rocksBroken, 0)                        \
    X(int, counter_cloudWalker, 0)                        \
    X(int, counter_kangaroosRidden, 0)                    \
    X(int, counter_chickensStomped, 0)                    \
    X(int, counter_turtlesStomped, 0)                     \
    X(int, counter_ingameCarrotsCollected, 0)             \
    X(int, counter_maxSpeedReached, 0)                    \
    X(int, counter_pinches, 0) /* since launch */         \
    X(int, counter_carrotsTapped, 0)                      \
    X(int, counter_gamesContinued, 0)                     \
    X(bool, firstTimePlaying, false)                      \
    X(std::int64_t, highScore, 0) /* stored as 32 bits */ \
    X(bool, rated, false)                                 \
    X(int, ratingSteps, 0)                                \
    X(int, openedContinuousDays, 0)                       \
    X(std::string, lastPlayedDate, {})                    \
    X(bool, watchedReelAdToday, false)

class scr_playerProfile : public qw::Component {
  public:
#define QW_PROFILE_VALUE(kind, name, initial) static inline kind name = initial;
    QW_PROFILE_VALUES(QW_PROFILE_VALUE)
#undef QW_PROFILE_VALUE

    // The profile load.
    void Awake() override;

    static void SaveCarrots();
    // The balance plus n (minus n), held at the limits of int so that a balance near the top is never
    // lost to a wrap, then stored. A purchase in the market is not stored at once: it passes
    // Store::later and leaves the save to the next change that stores.
    enum class Store { now, later };
    static void AddCarrots(int n);
    static void SpendCarrots(int n, Store store = Store::now);

  private:
    QW_REFLECTED;
    static void Load();
};
