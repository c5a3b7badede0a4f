// The screen-space drawing that interface widgets use, and overlays over the cameras.
#include <gtest/gtest.h>

#include "platform/render/screen_overlay.hpp"
#include "render_fixture.hpp"

namespace qw::test {
namespace {

const Rgba kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255}, kBlack{0, 0, 0, 255}, kWhite{255, 255, 255, 255};

// Fills a screen rectangle, like a panel of an interface canvas.
class Panel : public ScreenOverlay {
  public:
    Rect rect;
    Color color;
    void DrawOverlay(RenderContext& context) override { context.FillRect(rect, color); }
};

using ScreenDrawing = RenderTest;

TEST_F(ScreenDrawing, SpritesStretchedOrFittedIntoRectangles) {
    RenderContext& ctx = render_->context();
    SpriteRef halves;
    halves.name = "halves";
    render_->DrawFrame();  // no camera: all black
    ctx.DrawSpriteInRect(halves, {0, 0, 80, 80}, Color::white());
    EXPECT_EQ(PixelAt(20, 70), kRed);  // stretched over the whole square
    EXPECT_EQ(PixelAt(60, 70), kBlue);
    EXPECT_EQ(PixelAt(100, 40), kBlack);
    render_->DrawFrame();
    ctx.DrawSpriteInRect(halves, {0, 0, 80, 80}, Color::white(), true);
    EXPECT_EQ(PixelAt(20, 40), kRed);  // fitted: 80 x 40 in the middle
    EXPECT_EQ(PixelAt(20, 70), kBlack);
    EXPECT_EQ(PixelAt(20, 10), kBlack);
}

TEST_F(ScreenDrawing, SlicedSpritesKeepTheirCorners) {
    // 48 x 48: a 16-pixel red frame around a blue middle.
    WriteSprite("frame",
                "<svg xmlns='http://www.w3.org/2000/svg' width='48' height='48' viewBox='0 0 48 48'>"
                "<rect width='48' height='48' fill='#ff0000'/><rect x='16' y='16' width='16' height='16' "
                "fill='#0000ff'/></svg>");
    SpriteLibrary::Reset();
    SpriteRef frame;
    frame.name = "frame";
    render_->DrawFrame();
    render_->context().DrawSliced(frame, {0, 0, 160, 80}, 16, 0.5f,
                                  Color::white());  // 8-pixel frame on screen
    EXPECT_EQ(PixelAt(4, 40), kRed);
    EXPECT_EQ(PixelAt(12, 40), kBlue);
    EXPECT_EQ(PixelAt(150, 40), kBlue);
    EXPECT_EQ(PixelAt(156, 40), kRed);
    EXPECT_EQ(PixelAt(80, 76), kRed);
    EXPECT_EQ(PixelAt(80, 70), kBlue);
    EXPECT_EQ(PixelAt(80, 100), kBlack);
}

TEST_F(ScreenDrawing, TextKeepsToItsCornerOfTheRectangle) {
    RenderContext& ctx = render_->context();
    TextStyle s;
    s.fontSize = 20;
    const Rect area{10, 20, 140, 200};
    struct Case {
        TextAnchor anchor;
        Vector2 corner;  // the box's point that must sit on the same point of the area
    };
    for (const Case& c : {Case{TextAnchor::UpperLeft, {0, 1}}, Case{TextAnchor::MiddleCenter, {0.5f, 0.5f}},
                          Case{TextAnchor::LowerRight, {1, 0}}}) {
        const Rect box = ctx.DrawTextInRect(s, "Play", area, c.anchor);
        EXPECT_NEAR(box.x + c.corner.x * box.width, area.x + c.corner.x * area.width, 1e-3f);
        EXPECT_NEAR(box.y + c.corner.y * box.height, area.y + c.corner.y * area.height, 1e-3f);
        EXPECT_GT(box.width, 20);
    }
}

TEST_F(ScreenDrawing, OverlaysDrawOverTheCamerasInTheirOrder) {
    MakeCamera();
    MakeSprite("red", {0, 0, 0}, 1000);
    GameObject& ui = world().CreateObject("Canvas");
    auto* top = ui.AddComponent<Panel>();
    top->rect = {70, 110, 20, 20};
    top->color = Color::white();
    top->overlayOrder = 2;
    auto* below = ui.AddComponent<Panel>();
    below->rect = {60, 100, 40, 40};
    below->color = {0, 0, 1, 1};
    below->overlayOrder = 1;
    EXPECT_EQ(Draw(80, 120), kWhite);
    EXPECT_EQ(PixelAt(62, 102), kBlue);
    EXPECT_EQ(PixelAt(66, 125), kBlue);  // the sprite, highest of its camera, is still under them
    ui.SetActive(false);
    EXPECT_EQ(Draw(80, 120), kRed);
}

}  // namespace
}  // namespace qw::test
