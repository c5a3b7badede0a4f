#pragma once
#include "shared/game_types.hpp"

// The mode of play, process-wide. It has a header of its own so that the bunny, its rides and
// the pause toggle read it without the scene manager, which registers it as its gameMode.
struct GameMode {
    static inline mode current = mode::menu;
};
