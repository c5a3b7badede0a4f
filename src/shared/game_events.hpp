#pragma once
#include "platform/core/event.hpp"

// The purchase event's own type name, as the market declares it.
using dlg_powerUp = qw::Event;

// The game's static events. Each is raised by one component and heard by others; they live here
// so that a listener needs no header of the component that raises it. The raising component also
// offers its event under its own name (scr_sceneManager::SeasonChanged).
struct GameEvents {
    static inline qw::Event SeasonChanged;        // scr_sceneManager, after each season advance
    static inline qw::Event CarrotCollected;      // scr_carrot, a carrot collected in a run
    static inline qw::Event OnCarrotTapped;       // scr_carrotMenu, a menu carrot paid out
    static inline qw::Event OnCarrotDailyBonus;   // scr_dailyBonus, the daily bonus claimed
    static inline qw::Event OnKangarooActivated;  // scr_kangarooPowerUp, a kangaroo taken
    static inline qw::Event OnOwlActivated;       // scr_owlPowerUp, an owl taken
    static inline dlg_powerUp OnActivating;       // scr_buy, a power-up bought
};
