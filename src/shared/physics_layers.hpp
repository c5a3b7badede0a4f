#pragma once
// The physics layers the game's code names, by their numbers in the project settings
// (assets/config/project.json, whose names a test holds these to). The collision matrix there
// decides who touches whom; the code only moves objects between layers and asks where they are.
namespace PhysicsLayers {
inline constexpr int kWater = 4;
inline constexpr int kPlatform = 8;
inline constexpr int kBunnyFalling = 9;
inline constexpr int kCreature = 10;
inline constexpr int kFadedCloud = 11;
inline constexpr int kBunnyRising = 12;
inline constexpr int kPickup = 13;
inline constexpr int kWall = 14;
}  // namespace PhysicsLayers
