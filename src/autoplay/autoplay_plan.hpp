#pragma once
#include <span>

#include "shared/game_types.hpp"

// What the autoplay bot knows of the bunny in one frame.
struct HopView {
    float x = 0, y = 0;  // feet
    float vy = 0;        // vertical speed now
    playerState state = playerState::falling;
    bool grounded = false;
    float launchY = 25, deccelerateY = 40;
    float sideSpeed = 18;  // sideways speed at the bot's steering input
    float groundY = 0;     // the surface of the last landing
};

struct PlatformSpot {
    float x = 0, y = 0;  // centre of the top surface
    float halfWidth = 3;
    bool solid = true;  // false for a cloud, which fades after a landing
};

// Which way to steer (-1, 0, +1) to land on the highest platform above the last landing that this
// hop can still reach, a solid one before a cloud; without one, toward the best platform to come
// down on.
int PlanSteer(const HopView& bunny, std::span<const PlatformSpot> platforms);
