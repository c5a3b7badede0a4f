#pragma once
// A low-pass cutoff in Hz expressed as the two gains an EFX low-pass understands. That filter is
// a shelf whose high band starts at 5 kHz, so we set the shelf to what a two-pole low-pass at the
// cutoff would pass at 5 kHz, and fade the whole signal as the cutoff falls below the lowest
// notes we play, so that a cutoff swept towards zero ends in silence as a real low-pass would.
namespace qw {

inline constexpr float kLowPassOpen = 22000.0f;  // at or above: no filtering at all

struct LowPassGains {
    float gain = 1.0f;
    float gainHF = 1.0f;
};

LowPassGains LowPassFromCutoff(float cutoffHz);

}  // namespace qw
