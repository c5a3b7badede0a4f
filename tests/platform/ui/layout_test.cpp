/*
 * Checks how widgets get their rectangles in screen pixels, with y growing upward.
 * RectTransform::Place turns anchors, pivot, position and size into a rectangle inside a parent,
 * while Canvas works out the scale, the root rectangle and the part clear of the insets.
 * UiLayout::Build brings these together for a whole world, and Find and nodes then give the
 * results. Screen's size and insets are shared beyond a single test, so the tests that change them
 * put them back at the end.
 */
#include "platform/ui/ui_layout.hpp"

#include "platform/render/camera.hpp"
#include "platform/system/screen.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "ui_fixture.hpp"

namespace qw::test {
namespace {

// Rectangles in the cases are written by their corners.
Rect Corners(float x0, float y0, float x1, float y1) {
    // A Rect holds its lower left corner and its size, so the far corner is turned into a width
    // and a height: 400 to 600 becomes x 400, width 200.
    return {x0, y0, x1 - x0, y1 - y0};
}

// A failed check in a helper is reported at the helper's own line, so the text passed in what is
// the way to tell which case went wrong.
void ExpectRect(const Rect& r, const Rect& want, const std::string& what) {
    EXPECT_NEAR(r.x, want.x, 1e-3) << what;
    EXPECT_NEAR(r.y, want.y, 1e-3) << what;
    EXPECT_NEAR(r.width, want.width, 1e-3) << what;
    EXPECT_NEAR(r.height, want.height, 1e-3) << what;
}

TEST(RectPlacement, AnchorsPivotsAndOffsets) {
    const Rect parent = Corners(0, 0, 1000, 2000);
    struct Case {
        const char* name;
        // The anchors are fractions of the parent, position moves the pivot from the anchor point,
        // and sizeDelta is added to the span between the anchors. With the 20 inset the span is
        // 1000 wide, 1000 - 40 leaves 960, and the centred pivot shares the loss, giving 20 to
        // 980.
        Vector2 anchorMin, anchorMax, pivot, position, sizeDelta;
        Rect want;
    };
    // For the top-right case the anchor point is (1000, 2000) and the offset takes the pivot to
    // (990, 1990). The pivot is the widget's own top-right corner, so its 200 x 100 lies left of
    // and below that point, from (790, 1890).
    const Case cases[] = {
        {"centred",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {200, 100},
         Corners(400, 950, 600, 1050)},
        {"centred, moved",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {10, -20},
         {200, 100},
         Corners(410, 930, 610, 1030)},
        {"top-right corner, pivot top-right",
         {1, 1},
         {1, 1},
         {1, 1},
         {-10, -10},
         {200, 100},
         Corners(790, 1890, 990, 1990)},
        {"bottom-left corner, pivot at its own centre",
         {0, 0},
         {0, 0},
         {0.5f, 0.5f},
         {0, 0},
         {200, 100},
         Corners(-100, -50, 100, 50)},
        {"stretched over the parent",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {0, 0},
         Corners(0, 0, 1000, 2000)},
        {"stretched with a 20 inset",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-40, -40},
         Corners(20, 20, 980, 1980)},
        {"bottom band", {0, 0}, {1, 0}, {0.5f, 0}, {0, 30}, {0, 150}, Corners(0, 30, 1000, 180)},
        {"left half", {0, 0}, {0.5f, 1}, {0, 0.5f}, {0, 0}, {0, 0}, Corners(0, 0, 500, 2000)},
    };
    for (const Case& c : cases)
        ExpectRect(RectTransform::Place(parent, c.anchorMin, c.anchorMax, c.pivot, c.position, c.sizeDelta),
                   c.want, c.name);
    // Inside an offset parent the same rules hold relative to its corner.
    ExpectRect(RectTransform::Place(Corners(100, 200, 300, 400), {1, 0}, {1, 0}, {1, 0}, {0, 0}, {50, 50}),
               Corners(250, 200, 300, 250), "offset parent");
}

// The scale is the smaller of the two ratios of screen to reference, so that all of the reference
// fits, and the canvas is the screen divided by that scale. On the tablet 1536 / 1080 is about
// 1.42 and 2048 / 1920 about 1.07, so height decides and the canvas is 1440 x 1920 units.
TEST(CanvasScaling, WholeReferenceFitsAndTheCanvasSpansTheScreen) {
    struct Case {
        const char* name;
        Vector2 screen;
        float scale;
        Vector2 canvas;
    };
    const Case cases[] = {
        {"reference size", {1080, 1920}, 1, {1080, 1920}},
        {"half size phone", {540, 960}, 0.5f, {1080, 1920}},
        {"taller phone: width decides", {1080, 2340}, 1, {1080, 2340}},
        {"tablet: height decides", {1536, 2048}, 2048.0f / 1920, {1536 * 1920.0f / 2048, 1920}},
        {"landscape desktop", {1920, 1080}, 1080.0f / 1920, {1920 * 1920.0f / 1080, 1920}},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Canvas::ScaleFor(c.screen, {1080, 1920}), c.scale, 1e-5) << c.name;
        const Rect r = Canvas::RootRect(c.screen, {1080, 1920});
        // Canvas sizes run into the thousands, where a float is coarser, hence a wider tolerance
        // than for the scale.
        EXPECT_NEAR(r.width, c.canvas.x, 1e-2) << c.name;
        EXPECT_NEAR(r.height, c.canvas.y, 1e-2) << c.name;
    }
}

class Layout : public UiFixture {};

TEST_F(Layout, EdgeAnchoredWidgetsStayOnTheirEdgesOnAnyScreen) {
    GameObject& o = world.CreateObject("Pause", canvas);
    auto* rt = o.AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = rt->pivot = {1, 1};
    rt->sizeDelta = {100, 100};
    // The local position serves as the offset from the anchor, in canvas units. At scale 0.5 the
    // 20 units become 10 pixels and the 100 units 50, so the right edge is 540 - 10 = 530 and the
    // left 480.
    o.transform().SetLocalPosition({-20, -20, 0});
    UiLayout layout;
    // A 540 x 1170 phone: scale 0.5, canvas 1080 x 2340 units.
    layout.Build(world, {540, 1170});
    const UiNode* n = layout.Find(o);
    // This has to be an ASSERT, because the lines after it read through n.
    ASSERT_NE(n, nullptr);
    ExpectRect(n->rect, Corners(480, 1110, 530, 1160), "top-right on a tall phone");
    EXPECT_FLOAT_EQ(n->scale, 0.5f);
}

TEST_F(Layout, ACanvasGivenACameraLaysOutInsideItsViewport) {
    // A 1300 x 1000 window pillarboxed to 9:16: the view is 562.5 pixels wide from x = 368.75.
    Screen::SetSize(1300, 1000);
    GameObject& eye = world.CreateObject("Main Camera");
    auto* cam = eye.AddComponent<Camera>();
    // The camera's rect is in fractions of the window: 0.28365385 x 1300 is 368.75 and 0.43269231
    // x 1300 is 562.5.
    cam->rect = {0.28365385f, 0, 0.43269231f, 1};
    canvas->GetComponent<Canvas>()->worldCamera = Ref<Camera>(cam);
    GameObject& o = world.CreateObject("Pause", canvas);
    auto* rt = o.AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = rt->pivot = {0, 1};
    rt->sizeDelta = {100, 100};
    UiLayout layout;
    layout.Build(world, {1300, 1000});
    // Inside the view both ratios agree, as 562.5 / 1080 equals 1000 / 1920, so the scale can be
    // written from the height alone.
    const float k = 1000.0f / 1920;
    ExpectRect(layout.Find(o)->rect, Corners(368.75f, 1000 - 100 * k, 368.75f + 100 * k, 1000),
               "top-left of the view, not of the window");
    EXPECT_NEAR(layout.Find(o)->scale, k, 1e-5);

    // The layout is a result of Build and has to be built again after the change. For the full
    // window 1300 / 1080 is the larger ratio, so height still sets the same scale and the left
    // edge alone moves, from 368.75 to 0.
    eye.SetActive(false);
    layout.Build(world, {1300, 1000});
    ExpectRect(layout.Find(o)->rect, Corners(0, 1000 - 100 * k, 100 * k, 1000),
               "without its camera the canvas spans the window again");
    Screen::SetSize(1080, 1920);
}

TEST(CanvasSafeArea, AnAreaLosesWhatTheNotchAndHomeBarCover) {
    struct Case {
        const char* name;
        Rect area;
        // The first inset is the top, the third the bottom and the fourth the left, as the
        // expected rectangles show.
        SafeInsets insets;
        Rect want;
    };
    // Insets are measured from the edges of the screen and not of the area. A top inset of 47 puts
    // the limit at 844 - 47 = 797, which leaves an area ending at 769 untouched but cuts one
    // ending at 824. When the limit falls below the area's bottom, the height stops at 0 and does
    // not go negative.
    const Vector2 screen{390, 844};
    const Case cases[] = {
        {"no insets: the area as it was", Corners(0, 0, 390, 844), {}, Corners(0, 0, 390, 844)},
        {"notch above, home bar below (y up)",
         Corners(0, 0, 390, 844),
         {47, 0, 34, 0},
         Corners(0, 34, 390, 797)},
        {"held sideways: the notch on the left",
         Corners(0, 0, 390, 844),
         {0, 0, 21, 47},
         Corners(47, 21, 390, 844)},
        {"a letterboxed view already clear of them",
         Corners(0, 75, 390, 769),
         {47, 0, 34, 0},
         Corners(0, 75, 390, 769)},
        {"a view partly under the notch", Corners(0, 20, 390, 824), {47, 0, 34, 0}, Corners(0, 34, 390, 797)},
        {"insets larger than the view: nothing left",
         Corners(0, 400, 390, 440),
         {500, 0, 0, 0},
         Corners(0, 400, 390, 400)},
    };
    for (const Case& c : cases) ExpectRect(Canvas::ClearOf(c.area, screen, c.insets), c.want, c.name);
}

TEST_F(Layout, WidgetsKeepClearOfTheNotchAndTheHomeBar) {
    Screen::SetSize(390, 844);
    // Build is passed just the size; the insets reach it through Screen, so they must be set
    // before it runs.
    Screen::state().safeInsets = {47, 0, 34, 0};
    GameObject& top = world.CreateObject("Pause", canvas);
    auto* rt = top.AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = rt->pivot = {0, 1};
    rt->sizeDelta = {100, 100};
    GameObject& bottom = world.CreateObject("Controls", canvas);
    auto* rb = bottom.AddComponent<RectTransform>();
    rb->anchorMin = rb->anchorMax = rb->pivot = {1, 0};
    rb->sizeDelta = {100, 100};
    UiLayout layout;
    layout.Build(world, {390, 844});
    // 390 x 763 clear pixels: the width decides the scale.
    const float k = 390.0f / 1080;
    // The anchors refer to the clear area, whose top is 844 - 47 = 797 and whose bottom is 34, so
    // neither widget touches the covered strips.
    ExpectRect(layout.Find(top)->rect, Corners(0, 797 - 100 * k, 100 * k, 797), "top-left, below the notch");
    ExpectRect(layout.Find(bottom)->rect, Corners(390 - 100 * k, 34, 390, 34 + 100 * k),
               "bottom-right, above the home bar");
    // Both values outlive this test, and later layouts would be trimmed if the insets stayed.
    Screen::state().safeInsets = {};
    Screen::SetSize(1080, 1920);
}

TEST_F(Layout, ScaleAppliesAboutThePivotAndCarriesToChildren) {
    GameObject& panel = world.CreateObject("Panel", canvas);
    auto* rt = panel.AddComponent<RectTransform>();
    rt->sizeDelta = {400, 200};
    // Anchors and pivot are left at their defaults, which centre the panel at (540, 960). Scaling
    // about that point turns 400 x 200 into 800 x 100, hence 140 to 940 across and 910 to 1010 up.
    panel.transform().SetLocalScale({2, 0.5f, 1});
    GameObject& child = world.CreateObject("Corner", &panel);
    auto* crt = child.AddComponent<RectTransform>();
    crt->anchorMin = crt->anchorMax = crt->pivot = {0, 0};
    // The child takes on the panel's scale on each axis separately: 100 x 100 comes out as 200 x
    // 50, from the panel's scaled corner.
    crt->sizeDelta = {100, 100};
    GameObject& plain = world.CreateObject("Plain", &panel);  // no rect: stretches over its parent
    UiLayout layout;
    layout.Build(world, {1080, 1920});
    ExpectRect(layout.Find(panel)->rect, Corners(140, 910, 940, 1010), "panel");
    ExpectRect(layout.Find(child)->rect, Corners(140, 910, 340, 960), "child at the panel's corner");
    ExpectRect(layout.Find(plain)->rect, Corners(140, 910, 940, 1010), "plain child");
}

TEST_F(Layout, OrderFollowsCanvasSortingThenHierarchyAndSkipsInactive) {
    GameObject& a = world.CreateObject("A", canvas);
    GameObject& a1 = world.CreateObject("A1", &a);
    GameObject& b = world.CreateObject("B", canvas);
    GameObject& hidden = world.CreateObject("Hidden", canvas);
    hidden.SetActive(false);
    GameObject& back = world.CreateObject("BackCanvas");
    // Sorting order comes before order of creation: this canvas is made last, yet its child Z is
    // expected first.
    back.AddComponent<Canvas>()->overlayOrder = -1;
    GameObject& z = world.CreateObject("Z", &back);
    UiLayout layout;
    layout.Build(world, {1080, 1920});
    std::vector<GameObject*> order;
    for (const UiNode& n : layout.nodes()) order.push_back(n.object);
    // A parent comes before its children and siblings keep their order of creation. Neither the
    // canvases themselves nor the inactive object have a node.
    EXPECT_EQ(order, (std::vector<GameObject*>{&z, &a, &a1, &b}));
}

}  // namespace
}  // namespace qw::test
