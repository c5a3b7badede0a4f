#pragma once

// The buzz that goes with a moment of a run the player should feel: short for a pickup, firmer for
// a stomp, long for a fall. Silent when the sound is switched off, as the game's sounds are.
enum class HapticMoment { pickup, stomp, fall };

void HapticPulse(HapticMoment moment);
