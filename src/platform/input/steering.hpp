#pragma once
#include <optional>

#include "platform/core/math.hpp"

namespace qw {

// The game's steering as one controller: each device writes its own control here, and the one
// steered object reads them, choosing by the control type the player picked.
struct Steering {
    float keys = 0;                 // arrows and A/D: -1, 0 or 1
    float stick = 0;                // the gamepad's left stick and d-pad
    std::optional<float> scripted;  // a script's axis; it stands until the script changes it
    Vector3 tilt;                   // the accelerometer in g, (0, 0, 0) without a sensor

    // "Horizontal", -1 to 1: the stronger of the keys and the stick, or a script's axis over both.
    float Horizontal() const;
    // Leaves nothing of the keys and the stick this frame; a script's axis and the tilt stand.
    void Withhold() { keys = stick = 0; }
};

}  // namespace qw
