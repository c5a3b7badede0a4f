#include "run/ride_clock.hpp"

bool StepRideClock(RideClock& c, float now, bool ingame, bool owlMode) {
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
    if (owlMode) {
        c.offsetTime = c.timer + c.offsetTime - now;
        c.timer = now;
    }
    return ends;
}
