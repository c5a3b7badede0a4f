/*
 * Checks that scr_boundary takes its height from the main camera and keeps its own x and z.
 */
#include "run/scr_boundary.hpp"

#include <gtest/gtest.h>

#include "platform/render/camera.hpp"
#include "run_world.hpp"

namespace run_test {
namespace {

class SideLimit : public RunWorld {};

TEST_F(SideLimit, RisesWithTheViewAndKeepsItsSide) {
    qw::GameObject& limit = world.CreateObject("boundaryR");
    limit.transform().SetPosition({14, 0, 3});
    limit.AddComponent<scr_boundary>();
    Frames(1);
    EXPECT_EQ(limit.transform().position(), (qw::Vector3{14, 0, 3})) << "no camera: it stays";
    // The camera appears after the boundary's first frame, so a lookup made once at the start
    // would miss it and leave the limit at height 0.
    qw::GameObject& cam = world.CreateObject("camera");
    cam.tag = "MainCamera";
    cam.AddComponent<qw::Camera>();
    cam.transform().SetPosition({-5, 37, -10});
    Frames(1);
    EXPECT_EQ(limit.transform().position(), (qw::Vector3{14, 37, 3}));
}

}  // namespace
}  // namespace run_test
