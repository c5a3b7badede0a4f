#pragma once
// The phone's tilt where no SDL sensor gives it: in the browser the page hands in its
// device-motion readings (acceleration with gravity, m/s^2, as an accelerometer reports it).
#include <optional>

#include "platform/core/math.hpp"

namespace qw {

// The latest reading in the game's g; nothing where the page has sent none (and on the desktop).
std::optional<Vector3> PageMotion();

}  // namespace qw
