#pragma once
#include <SDL_events.h>

#include <optional>

#include "platform/input/input.hpp"

namespace qw {

// The key a pressed SDL key stands for, if the game knows it. Escape and the phone's back key
// are one key; letters go by position so the steering keys sit in the same place on any layout.
std::optional<KeyCode> KeyFromSdl(const SDL_Keysym& key);

// Applies a key press or release and refreshes the keyboard's share of the "Horizontal" axis.
void ApplyKeyEvent(InputState& state, const SDL_KeyboardEvent& event);

// Left arrow or A against right arrow or D: -1, 0 or 1.
void UpdateKeyboardAxis(InputState& state);

}  // namespace qw
