/*
 * These tests cover how a camera maps between world units and pixels, which camera counts as the
 * main one, and the order in which cameras are drawn. The mapping tests use the fixture's 160 x
 * 240 frame, where the default view size of 7.5 is half the visible height, giving 16 pixels per
 * unit. Most of them need no drawn frame, but the letterbox test renders one and reads pixels
 * back.
 */
#include "platform/render/camera.hpp"

#include <gtest/gtest.h>

#include "render_fixture.hpp"

namespace qw::test {
namespace {

using CameraMapping = RenderTest;

TEST_F(CameraMapping, WorldToScreenAndBackThroughViewports) {
    struct Case {
        const char* what;
        Rect viewport;
        float viewSize;
        Vector2 cameraAt;
        Vector3 world;
        Vector2 screen;
    };
    // Frame 160 x 240; screen pixels from the bottom left.
    const Case cases[] = {
        {"centre", {0, 0, 1, 1}, 7.5f, {0, 0}, {0, 0, 0}, {80, 120}},
        {"top right corner", {0, 0, 1, 1}, 7.5f, {0, 0}, {5, 7.5f, 0}, {160, 240}},
        {"follows the camera", {0, 0, 1, 1}, 7.5f, {2, -3}, {2, -3, 0}, {80, 120}},
        {"bigger view, smaller picture", {0, 0, 1, 1}, 15, {0, 0}, {5, 7.5f, 0}, {120, 180}},
        {"bars above and below", {0, 0.25f, 1, 0.5f}, 7.5f, {0, 0}, {0, 7.5f, 0}, {80, 180}},
        {"bars left and right", {0.25f, 0, 0.5f, 1}, 7.5f, {0, 0}, {0, 0, 0}, {80, 120}},
    };
    Camera& cam = MakeCamera();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cam.rect = c.viewport;
        cam.orthographicSize = c.viewSize;
        cam.transform().SetPosition({c.cameraAt.x, c.cameraAt.y, -10});
        const Vector3 s = cam.WorldToScreenPoint(c.world);
        EXPECT_NEAR(s.x, c.screen.x, 1e-3f);
        EXPECT_NEAR(s.y, c.screen.y, 1e-3f);
        EXPECT_NEAR(s.z, 10, 1e-4f);  // distance in front of the camera
        // The z passed in is the distance from the camera, so 10 from a camera at -10 leads back
        // to the plane z = 0.
        const Vector3 back = cam.ScreenToWorldPoint({c.screen.x, c.screen.y, 10});
        EXPECT_NEAR(back.x, c.world.x, 1e-3f);
        EXPECT_NEAR(back.y, c.world.y, 1e-3f);
        EXPECT_NEAR(back.z, 0, 1e-4f);
    }
}

TEST_F(CameraMapping, ViewportRectangleInPixelsIsClampedToTheScreen) {
    Camera& cam = MakeCamera();
    cam.rect = {0.125f, 0, 0.75f, 1};
    EXPECT_EQ(cam.pixelRect(), (Rect{20, 0, 120, 240}));
    // Unclamped this would span x from -80 to 80 and y from 120 to 360. Only the part on screen is
    // kept, so the size shrinks and the rectangle is not shifted.
    cam.rect = {-0.5f, 0.5f, 1, 1};
    EXPECT_EQ(cam.pixelRect(), (Rect{0, 120, 80, 120}));
    // The view keeps its height in units: a narrower viewport sees less width.
    cam.rect = {0.25f, 0, 0.5f, 1};
    // The viewport is 80 x 240 pixels, a third as wide as it is high, so 15 units of height leave
    // 5 of width.
    EXPECT_NEAR(cam.worldRect().width, 5, 1e-4f);
    EXPECT_NEAR(cam.worldRect().height, 15, 1e-4f);
}

TEST_F(CameraMapping, FixedAspectUntilReset) {
    Camera& cam = MakeCamera();
    EXPECT_NEAR(cam.aspect(), 160.0f / 240.0f, 1e-6f);
    cam.SetAspect(1.3f);
    EXPECT_FLOAT_EQ(cam.aspect(), 1.3f);
    EXPECT_NEAR(cam.worldRect().width, 15 * 1.3f, 1e-4f);
    // After the reset the width follows the viewport again: 15 x 160 / 240 = 10.
    cam.ResetAspect();
    EXPECT_NEAR(cam.worldRect().width, 10, 1e-4f);
}

TEST_F(CameraMapping, RayStartsAtTheNearPlaneAndLooksIntoTheScreen) {
    Camera& cam = MakeCamera();
    // The top right corner of the frame, which is (5, 7.5) in world units for a camera centred on
    // the origin.
    const Ray r = cam.ScreenPointToRay({160, 240, 0});
    EXPECT_NEAR(r.origin.x, 5, 1e-4f);
    EXPECT_NEAR(r.origin.y, 7.5f, 1e-4f);
    EXPECT_NEAR(r.origin.z, -10 + cam.nearClipPlane, 1e-4f);
    EXPECT_EQ(r.direction, (Vector3{0, 0, 1}));
    EXPECT_NEAR(r.GetPoint(10).z, cam.nearClipPlane, 1e-4f);
}

TEST_F(CameraMapping, MainIsTheTaggedCameraElseTheFirstElseNone) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera& other = MakeCamera("Other");
    // MakeCamera tags each camera it makes as the main one, so the tag has to be taken off to test
    // the fallback.
    other.gameObject().tag = "Untagged";
    EXPECT_EQ(Camera::main(), &other);
    Camera& tagged = MakeCamera("Tagged");
    EXPECT_EQ(Camera::main(), &tagged);
    // An inactive camera is passed over even though it carries the tag.
    tagged.gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), &other);
    world().Destroy(other.gameObject());
    world().FlushDestroyed();
    // The tagged camera still exists but is inactive, so with the other one gone there is none to
    // return.
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(CameraMapping, CamerasDrawByDepthAndOneMadeAtRunTimeJoins) {
    Camera& a = MakeCamera("A");
    a.depth = 1;
    Camera& b = MakeCamera("B");
    b.depth = -1;
    std::vector<Camera*> order;
    Camera::AllCameras(order);
    ASSERT_EQ(order.size(), 2u);
    EXPECT_EQ(order[0], &b);
    EXPECT_EQ(order[1], &a);

    // A black background camera below everything, made while the scene runs.
    GameObject& bg = world().CreateObject("BackgroundCam");
    Camera* c = bg.AddComponent<Camera>();
    c->depth = -2147483648.0f;
    c->cullingMask = 0;
    // The list still holds two cameras from the first call, so a size of 3 also shows that the
    // call replaces its contents instead of appending.
    Camera::AllCameras(order);
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(order[0], c);
}

TEST_F(CameraMapping, LetterboxBarsComeFromTheBackgroundCamera) {
    Camera& game = MakeCamera();
    // The viewport covers rows 60 to 180 of 240, so the rows 20 and 220 read below lie in the
    // bars.
    game.rect = {0, 0.25f, 1, 0.5f};
    game.backgroundColor = {0, 0, 1, 1};
    GameObject& bg = world().CreateObject("BackgroundCam");
    Camera* back = bg.AddComponent<Camera>();
    back->depth = -2147483648.0f;
    back->backgroundColor = {1, 1, 1, 1};
    back->cullingMask = 0;
    MakeSprite("red", {0, 0, 0});
    // Draw renders the frame, and the PixelAt calls after it read that same frame, so this check
    // has to come first.
    EXPECT_EQ(Draw(80, 120), (Rgba{255, 0, 0, 255}));         // the sprite, inside the viewport
    EXPECT_EQ(PixelAt(10, 120), (Rgba{0, 0, 255, 255}));      // the game camera's clear
    EXPECT_EQ(PixelAt(10, 20), (Rgba{255, 255, 255, 255}));   // the bar below
    EXPECT_EQ(PixelAt(10, 220), (Rgba{255, 255, 255, 255}));  // the bar above
}

}  // namespace
}  // namespace qw::test
