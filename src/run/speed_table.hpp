#pragma once
#include <array>

// The bunny's speeds at each speed level, in units per second (per second squared for the
// deceleration).
struct SpeedRow {
    float speedLaunchY;
    float speedDeccelerateY;
    float speedX;
};

inline constexpr int kMaxSpeedLevel = 10;

inline constexpr std::array<SpeedRow, kMaxSpeedLevel + 1> kSpeedTable{{
    {25, 40, 60},
    {30, 60, 70},
    {40, 102, 76},
    {52, 156, 88},
    {66, 235, 100},
    {80, 292, 115},
    {92, 373, 130},
    {105, 494, 150},
    {118, 550, 170},
    {130, 670, 200},
    {140, 810, 225},
}};

// The run music speeds up with the level: 1.0 at level 1, 2.35 at full speed.
constexpr float MusicPitch(int level) {
    return 0.85f + 0.15f * static_cast<float>(level);
}

// A level needs level + 13 landings; above level 0 the bunny must also be higher than 400 m,
// so the early climb cannot race ahead.
constexpr bool SpeedLevelRises(float landingSteps, int level, int score) {
    return landingSteps > static_cast<float>(level + 12) && level <= kMaxSpeedLevel - 1 &&
           (score > 400 || level == 0);
}
