#pragma once
// Whether the best run's ghost races the player: shown unless the menu's switch turned it off.
// The key is written only by that switch, so a player who never touched it has none.
#include <string_view>

inline constexpr std::string_view kGhostShownKey = "ppGhostShown";

bool GhostShown();
void SetGhostShown(bool shown);
// Counts the switch's changes, so a switch drawn elsewhere (the menu's, the settings') sees
// another one turned without reading the store each frame.
int GhostShownChanges();
