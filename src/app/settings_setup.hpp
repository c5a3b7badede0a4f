#pragma once

namespace qw::app {

// Applies the player's stored settings that are not the language's: reduced motion (the setting,
// else the system's preference) and larger text. Nothing is written: defaults stay unstored.
void ApplyStoredSettings();

}  // namespace qw::app
