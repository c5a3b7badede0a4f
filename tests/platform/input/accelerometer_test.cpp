#include "platform/input/accelerometer.hpp"

#include <gtest/gtest.h>

namespace qw {
namespace {

TEST(Accelerometer, ReadsGravityInGWithTheGamesSigns) {
    struct Case {
        const char* pose;
        float sdl[3];  // m/s^2, pointing away from the ground
        Vector3 expected;
    };
    const Case cases[] = {
        {"upright in portrait", {0, SDL_STANDARD_GRAVITY, 0}, {0, -1, 0}},
        {"flat on its back", {0, 0, SDL_STANDARD_GRAVITY}, {0, 0, -1}},
        // Tipped to the right: the right edge goes down, and the bunny should go right.
        {"tipped right by 30 degrees",
         {-0.5f * SDL_STANDARD_GRAVITY, 0.866f * SDL_STANDARD_GRAVITY, 0},
         {0.5f, -0.866f, 0}},
        {"in free fall", {0, 0, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        const Vector3 g = AccelerationInG(c.sdl);
        EXPECT_NEAR(g.x, c.expected.x, 1e-5) << c.pose;
        EXPECT_NEAR(g.y, c.expected.y, 1e-5) << c.pose;
        EXPECT_NEAR(g.z, c.expected.z, 1e-5) << c.pose;
    }
}

TEST(Accelerometer, WithoutTheSensorSubsystemThereIsNoReading) {
    Accelerometer sensor;
    sensor.Open();
    EXPECT_FALSE(sensor.present());
    EXPECT_FALSE(sensor.Read().has_value());
}

}  // namespace
}  // namespace qw
