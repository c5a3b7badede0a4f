#pragma once
// The steps of the bunny's contact handler that follow a landing count on a platform: clouds
// start fading, rocks break. scr_player calls it for a layer-8 contact while resetting.
#include "platform/core/component.hpp"

// rockBreak is the bunny's ptcl_rockBreak effect, none for no effect.
void CloudAndRockSteps(qw::GameObject* rockBreak, qw::GameObject& platform);

// The rock-break effect draws over everything.
inline constexpr int kOverEverything = 100000000;
