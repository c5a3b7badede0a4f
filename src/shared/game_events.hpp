#pragma once
#include "platform/core/event.hpp"

// The type of the power-up purchase event: a plain event without arguments, like the others.
using dlg_powerUp = qw::Event;

// The game's static events, each raised by one component and heard by others. They live here so
// that a listener needs no header of the component that raises it; scr_sceneManager also offers
// SeasonChanged under its own name.
struct GameEvents {
    static inline qw::Event SeasonChanged;        // after each season advance
    static inline qw::Event CarrotCollected;      // a carrot collected in a run
    static inline qw::Event OnCarrotTapped;       // a carrot tapped in the menu paid out
    static inline qw::Event OnCarrotDailyBonus;   // the daily bonus claimed
    static inline qw::Event OnKangarooActivated;  // the bunny took a kangaroo pickup
    static inline qw::Event OnOwlActivated;       // the bunny took an owl pickup
    static inline dlg_powerUp OnActivating;       // a power-up bought in the market
    static inline qw::Event SpeedGaugeAwake;      // a speed gauge came: the landings count anew
    static inline qw::Event SpeedGaugeStarted;    // a speed gauge started: its level applies
};
