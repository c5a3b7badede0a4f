/*
 * Checks what isVisible answers as a sprite, its object or the cameras change. No frame is drawn:
 * the answer must follow the current transforms, layers and switches at once. Each test keeps one
 * sprite and alters it step by step.
 */
#include <gtest/gtest.h>

#include "render_fixture.hpp"

namespace qw::test {
namespace {

using Visibility = RenderTest;

TEST_F(Visibility, SeenBySomeCameraOrNot) {
    // The bounds decide, not the centre: at x = 5.4 the square covers 4.9 to 5.9 and overlaps the
    // view, at 5.6 it starts at 5.1 and misses it.
    struct Case {
        const char* what;
        Vector3 at;
        int layer;
        bool visible;
    };
    // The camera shows x -5..5 and y -7.5..7.5; the white square is 1 x 1 centred on its place.
    const Case cases[] = {
        {"in the middle", {0, 0, 0}, 0, true},
        {"edge just overlapping", {5.4f, 0, 0}, 0, true},
        {"just outside on the right", {5.6f, 0, 0}, 0, false},
        {"far above", {0, 30, 0}, 0, false},
        {"on a culled layer", {0, 0, 0}, 9, false},
        {"behind the camera", {0, 0, -20}, 0, false},
        {"past the far plane", {0, 0, 2000}, 0, false},
    };
    Camera& cam = MakeCamera();
    // Clears bit 9 alone, so this camera shows every layer but 9.
    cam.cullingMask = ~(1u << 9);
    SpriteRenderer& s = MakeSprite("white", {});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        s.transform().SetPosition(c.at);
        s.gameObject().SetLayer(c.layer);
        EXPECT_EQ(s.isVisible(), c.visible);
    }
}

TEST_F(Visibility, AnyCameraCountsAndNoneMeansUnseen) {
    SpriteRenderer& s = MakeSprite("white", {20, 0, 0});
    EXPECT_FALSE(s.isVisible());  // no camera at all
    MakeCamera("Main");
    EXPECT_FALSE(s.isVisible());
    // This camera is centred on the sprite at x = 20, which the main one cannot reach.
    Camera& side = MakeCamera("Side", 7.5f, {20, 0});
    EXPECT_TRUE(s.isVisible());
    side.SetEnabled(false);
    EXPECT_FALSE(s.isVisible());
}

TEST_F(Visibility, TurnedOrScaledBoundsAndMissingSprites) {
    MakeCamera();
    SpriteRenderer& s = MakeSprite("halves", {5.5f, 0, 0});  // pivot at its left: x 5.5 .. 7.5
    EXPECT_FALSE(s.isVisible());
    s.transform().SetLocalScale({-1, 1, 1});  // mirrored to x 3.5 .. 5.5
    EXPECT_TRUE(s.isVisible());
    s.transform().SetLocalScale({1, 1, 1});
    s.transform().SetRotation(Quaternion::AngleZ(180));  // turned to point left
    EXPECT_TRUE(s.isVisible());
    // The turned sprite was in view just before, so only the name can make it unseen.
    s.sprite.name = "no_such_sprite";
    EXPECT_FALSE(s.isVisible());
    s.sprite.name.clear();
    EXPECT_FALSE(s.isVisible());
}

TEST_F(Visibility, InactiveObjectsAndDisabledRenderersAreUnseen) {
    MakeCamera();
    SpriteRenderer& s = MakeSprite("white", {});
    EXPECT_TRUE(s.isVisible());
    s.SetEnabled(false);
    EXPECT_FALSE(s.isVisible());
    // Enabled again first, so that the next answer depends on the inactive object alone.
    s.SetEnabled(true);
    s.gameObject().SetActive(false);
    EXPECT_FALSE(s.isVisible());
}

}  // namespace
}  // namespace qw::test
