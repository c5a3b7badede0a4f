#pragma once
// Whether the player asked for less motion (the setting, else the system's preference). Decorative
// motion (wobbles, breathing, bobbing, the background's turn) holds still while it is on; what
// play needs moves as ever, and every random draw is still made, so a run plays the same.
struct MotionPreference {
    static bool reduced;
};
