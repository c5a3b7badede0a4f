#pragma once
// The steps of the bunny's contact handler that follow a landing count on a platform: clouds
// start fading, rocks break. scr_player calls it for a layer-8 contact while resetting.
#include "platform/core/component.hpp"

class scr_player;

void CloudAndRockSteps(scr_player& bunny, qw::GameObject& platform);

// The rock-break effect draws over everything.
inline constexpr int kOverEverything = 100000000;
