#include "shared/physics_layers.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/assets/project_settings.hpp"
#include "support/build_paths.hpp"

namespace {

// The numbers in the code are the layers the project settings give those names: a renumbered
// layer there, or a constant edited here, moves the bunny onto the wrong layer without a crash.
TEST(GameLayers, MatchTheProjectSettingsNames) {
    const qw::ProjectSettings settings =
        qw::ProjectSettings::Load(std::filesystem::path(QW_ASSETS) / "config" / "project.json");
    struct Case {
        int layer;
        const char* name;
    };
    const Case cases[] = {
        {PhysicsLayers::kWater, "Water"},
        {PhysicsLayers::kPlatform, "Platform"},
        {PhysicsLayers::kBunnyFalling, "BunnyFalling"},
        {PhysicsLayers::kCreature, "Creature"},
        {PhysicsLayers::kFadedCloud, "FadedCloud"},
        {PhysicsLayers::kBunnyRising, "BunnyRising"},
        {PhysicsLayers::kPickup, "Pickup"},
        {PhysicsLayers::kWall, "Wall"},
    };
    for (const Case& c : cases) EXPECT_EQ(settings.LayerIndex(c.name), c.layer) << c.name;
}

}  // namespace
