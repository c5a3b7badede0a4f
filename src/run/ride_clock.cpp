#include "run/ride_clock.hpp"

bool StepRideClock(RideClock& c, float now, float dt, bool ingame, bool owlMode) {
    if (!ingame) {
        if (!c.gameHaltedFlag) {
            c.offsetTime = c.timer + c.offsetTime - now;
            c.gameHaltedFlag = true;
        }
        c.timer = now;
        return false;
    }
    bool ends = false;
    if (now > c.timer + c.offsetTime) {
        c.gameHaltedFlag = false;
        ends = true;
    }
    // A flight holds the clock: the end moves on with every frame of it, so the time left stays.
    if (owlMode) c.timer += dt;
    return ends;
}
