// The screen-space drawing that interface widgets use, and overlays over the cameras.
#include <gtest/gtest.h>

#include <utility>

#include "platform/render/flat_shapes.hpp"
#include "platform/render/screen_overlay.hpp"
#include "platform/render/screen_painter.hpp"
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

// 64 x 64: red columns 8 px on the left, blue 24 px on the right, and between them green rows
// 12 px at the top and magenta 16 px at the bottom around a white middle.
const char* kUnevenFrame =
    "<svg xmlns='http://www.w3.org/2000/svg' width='64' height='64' viewBox='0 0 64 64'>"
    "<rect width='64' height='64' fill='#ffffff'/><rect width='64' height='12' fill='#00ff00'/>"
    "<rect y='48' width='64' height='16' fill='#ff00ff'/><rect width='8' height='64' fill='#ff0000'/>"
    "<rect x='40' width='24' height='64' fill='#0000ff'/></svg>";
const SliceBorder kUnevenBorder{8, 16, 24, 12};  // left, bottom, right, top
const Rgba kGreen{0, 255, 0, 255}, kMagenta{255, 0, 255, 255};

TEST_F(ScreenDrawing, UnevenSlicedInsetsKeepTheirPixelSizeWhateverTheRectangle) {
    WriteSprite("uneven", kUnevenFrame);
    SpriteLibrary::Reset();
    SpriteRef frame;
    frame.name = "uneven";
    struct Case {
        Rect rect;
        float scale;  // screen pixels per sprite pixel
    };
    const Case cases[] = {
        {{10, 20, 100, 100}, 1}, {{0, 0, 160, 240}, 1}, {{20, 30, 120, 150}, 2}, {{10, 10, 60, 40}, 0.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "rectangle " << c.rect.width << " x " << c.rect.height << " at scale " << c.scale);
        render_->DrawFrame();
        render_->context().DrawSliced(frame, c.rect, kUnevenBorder, c.scale, Color::white());
        const int x0 = static_cast<int>(c.rect.x), x1 = static_cast<int>(c.rect.xMax());
        const int y0 = static_cast<int>(c.rect.y), y1 = static_cast<int>(c.rect.yMax());
        const int l = static_cast<int>(8 * c.scale), r = static_cast<int>(24 * c.scale);
        const int b = static_cast<int>(16 * c.scale), t = static_cast<int>(12 * c.scale);
        const int midX = (x0 + l + x1 - r) / 2, midY = (y0 + b + y1 - t) / 2;
        // Across the middle row, then up the middle column, each band ends where its inset does.
        EXPECT_EQ(PixelAt(x0, midY), kRed);
        EXPECT_EQ(PixelAt(x0 + l - 1, midY), kRed);
        EXPECT_EQ(PixelAt(x0 + l, midY), kWhite);
        EXPECT_EQ(PixelAt(x1 - r - 1, midY), kWhite);
        EXPECT_EQ(PixelAt(x1 - r, midY), kBlue);
        EXPECT_EQ(PixelAt(x1 - 1, midY), kBlue);
        EXPECT_EQ(PixelAt(midX, y0), kMagenta);
        EXPECT_EQ(PixelAt(midX, y0 + b - 1), kMagenta);
        EXPECT_EQ(PixelAt(midX, y0 + b), kWhite);
        EXPECT_EQ(PixelAt(midX, y1 - t - 1), kWhite);
        EXPECT_EQ(PixelAt(midX, y1 - t), kGreen);
        EXPECT_EQ(PixelAt(midX, y1 - 1), kGreen);
        // Corners take the columns' colours; nothing spills outside the rectangle.
        EXPECT_EQ(PixelAt(x0, y0), kRed);
        EXPECT_EQ(PixelAt(x1 - 1, y1 - 1), kBlue);
        if (x0 > 0) {
            EXPECT_EQ(PixelAt(x0 - 1, midY), kBlack);
        }
        if (y1 < kHeight) {
            EXPECT_EQ(PixelAt(midX, y1), kBlack);
        }
    }
}

TEST_F(ScreenDrawing, SlicedInsetsTooLargeForTheRectangleShareItInProportion) {
    WriteSprite("uneven", kUnevenFrame);
    SpriteLibrary::Reset();
    SpriteRef frame;
    frame.name = "uneven";
    render_->DrawFrame();
    // 8 + 24 pixels across 16: the left gets 4 and the right 12, and no middle is left.
    render_->context().DrawSliced(frame, {0, 0, 16, 100}, kUnevenBorder, 1, Color::white());
    EXPECT_EQ(PixelAt(3, 50), kRed);
    EXPECT_EQ(PixelAt(4, 50), kBlue);
    EXPECT_EQ(PixelAt(15, 50), kBlue);
    EXPECT_EQ(PixelAt(16, 50), kBlack);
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

// Draws one rectangle over everything, as a provider's full-screen panel does.
class Cover final : public ScreenPainter {
  public:
    void PaintScreen(RenderContext& context) override {
        FillRoundedRect(context, {20, 20, 120, 200}, 30, kCover);
    }
    static constexpr Color kCover{1, 1, 1, 1};
};

TEST_F(ScreenDrawing, RoundedRectanglesLeaveTheirCornersAndPaintersDrawOverTheOverlays) {
    RenderContext& ctx = render_->context();
    render_->DrawFrame();
    FillRoundedRect(ctx, {20, 20, 120, 200}, 30, Color::white());
    for (const auto& [x, y] : {std::pair{22, 22}, {137, 22}, {22, 217}, {137, 217}})
        EXPECT_EQ(PixelAt(x, y), kBlack) << x << "," << y;  // outside every corner's arc
    for (const auto& [x, y] : {std::pair{80, 120}, {21, 120}, {138, 120}, {80, 21}, {80, 218}, {32, 32}})
        EXPECT_EQ(PixelAt(x, y), kWhite) << x << "," << y;  // the straight edges and the arcs' insides
    // A radius too large for the rectangle makes a pill, not a mess.
    render_->DrawFrame();
    FillRoundedRect(ctx, {20, 100, 120, 40}, 500, Color::white());
    EXPECT_EQ(PixelAt(80, 120), kWhite);
    EXPECT_EQ(PixelAt(21, 101), kBlack);

    GameObject& ui = world().CreateObject("Canvas");
    auto* panel = ui.AddComponent<Panel>();
    panel->rect = {0, 0, kWidth, kHeight};
    panel->color = {0, 0, 1, 1};
    panel->overlayOrder = 1000;
    const Cover cover;  // paints while it lives
    EXPECT_EQ(Draw(80, 120), kWhite);
    EXPECT_EQ(PixelAt(5, 5), kBlue);
}

}  // namespace
}  // namespace qw::test
