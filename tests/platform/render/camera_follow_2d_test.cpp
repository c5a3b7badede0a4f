/*
 * A CameraFollow2D is attached to a camera and frames are run to see where the camera ends up. The
 * first test turns damping off, so that one frame is enough to reach the exact place. The second
 * turns it on and checks the gradual approach, the jump made by Snap and what happens once the
 * target is gone.
 */
#include "platform/render/camera_follow_2d.hpp"

#include <gtest/gtest.h>

#include "render_fixture.hpp"

namespace qw::test {
namespace {

using Following = RenderTest;

TEST_F(Following, KeepsTheTargetInViewWithinLimits) {
    Camera& cam = MakeCamera();
    GameObject& bunny = world().CreateObject("bunny");
    auto* f = cam.gameObject().AddComponent<CameraFollow2D>();
    f->target = &bunny;
    f->damping = 0;
    f->offset = {0, 2};
    f->limitX = true;
    f->minX = -3;
    f->maxX = 3;
    struct Case {
        Vector3 bunnyAt;
        Vector3 cameraAt;
    };
    // The offset adds 2 to y, x is held between -3 and 3, and y has no limit set. A bunny at (10,
    // 5) puts the camera at (3, 7), with z left at -10.
    const Case cases[] = {
        {{0, 0, 0}, {0, 2, -10}},
        {{2, 50, 0}, {2, 52, -10}},
        {{10, 5, 0}, {3, 7, -10}},  // held at the side limit
        {{-10, -5, 0}, {-3, -3, -10}},
    };
    for (const Case& c : cases) {
        bunny.transform().SetPosition(c.bunnyAt);
        engine_->Frame(1.0 / 30);
        EXPECT_EQ(cam.transform().position(), c.cameraAt);
    }
}

TEST_F(Following, DampingEasesTowardTheTarget) {
    Camera& cam = MakeCamera();
    GameObject& bunny = world().CreateObject("bunny");
    bunny.transform().SetPosition({0, 10, 0});
    auto* f = cam.gameObject().AddComponent<CameraFollow2D>();
    f->target = &bunny;
    f->damping = 0.2f;
    f->followX = false;
    // One frame must move the camera part of the way: neither left at 0 nor already at 10.
    engine_->Frame(1.0 / 30);
    const float y1 = cam.transform().position().y;
    EXPECT_GT(y1, 0);
    EXPECT_LT(y1, 10);
    for (int i = 0; i < 60; ++i) engine_->Frame(1.0 / 30);
    EXPECT_NEAR(cam.transform().position().y, 10, 0.01f);
    EXPECT_EQ(cam.transform().position().z, -10);  // depth untouched
    // Easing was only required to come within 0.01, whereas Snap has to land on the target
    // exactly.
    f->Snap();
    EXPECT_EQ(cam.transform().position().y, 10);
    // A destroyed target leaves the camera where it is.
    world().Destroy(bunny);
    engine_->Frame(1.0 / 30);
    EXPECT_EQ(cam.transform().position().y, 10);
}

}  // namespace
}  // namespace qw::test
