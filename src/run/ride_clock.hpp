#pragma once
// The kangaroo ride's clock: the ride ends at timer + offsetTime of game time, and its time
// stands still during an owl flight and while the game is halted.

struct RideClock {
    float timer = 0;       // start of the current timing stretch
    float offsetTime = 0;  // time left, counted from timer
    bool gameHaltedFlag = false;
};

// One frame of dt seconds ending at game time now. Returns true when the ride runs out in this
// frame. While the flag stays set a later halt does not take the time left again: the ride then
// resumes with what was taken at the first halt (or, for a ride started meanwhile, its full length).
bool StepRideClock(RideClock& clock, float now, float dt, bool ingame, bool owlMode);

// Ride lengths in seconds, and owl flights in metres, with and without their power-ups.
inline constexpr float kKangarooRide = 7;
inline constexpr float kSuperKangarooRide = 14;
inline constexpr int kOwlFlight = 100;
inline constexpr int kSuperOwlFlight = 200;

// The bunny's vertical speed as an owl lets go of it at speed level L.
constexpr int OwlExitSpeed(int level) {
    return 10 * level + 30;
}
