#pragma once
#include <SDL_events.h>

#include "platform/input/input.hpp"

namespace qw {

// A pad's buttons as the keys the screens answer to, so a pad reaches every button: the d-pad's
// up and down move between them, A presses, B goes back, Start pauses. (The d-pad's left and
// right steer through the pad's own axis and move through settings as the arrow keys.)
void ApplyGamepadButton(InputState& state, const SDL_ControllerButtonEvent& event);

}  // namespace qw
