#include <gtest/gtest.h>

#include "platform/render/draw_list.hpp"
#include "render_fixture.hpp"

namespace qw::test {
namespace {

using SpriteDrawing = RenderTest;

const Rgba kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255}, kBlack{0, 0, 0, 255}, kGreen{0, 255, 0, 255};

TEST_F(SpriteDrawing, LaterInSortingOrderDrawsOnTop) {
    struct Case {
        const char* what;
        int redQueue, redOrder, blueOrder;
        const char *redLayer, *blueLayer;
        float redZ, blueZ;
        Rgba seen;
    };
    const Case cases[] = {
        {"higher order on top", 3000, 1, 0, "Default", "Default", 0, 0, kRed},
        {"lower order below", 3000, -1, 0, "Default", "Default", 0, 0, kBlue},
        {"layer beats order", 3000, 100, 0, "Background", "Default", 0, 0, kBlue},
        {"later layer on top", 3000, 0, 0, "Effects", "Default", 0, 0, kRed},
        {"unknown layer sorts as Default", 3000, 1, 0, "Nowhere", "Default", 0, 0, kRed},
        {"nearer on top when tied", 3000, 0, 0, "Default", "Default", -1, 0, kRed},
        {"farther below when tied", 3000, 0, 0, "Default", "Default", 1, 0, kBlue},
        {"render queue over everything", 100000000, -50, 0, "Background", "Effects", 5, 0, kRed},
    };
    MakeCamera();
    SpriteRenderer& red = MakeSprite("red", {0, 0, 0});
    SpriteRenderer& blue = MakeSprite("blue", {0, 0, 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        red.material.renderQueue = c.redQueue;
        red.sortingOrder = c.redOrder;
        blue.sortingOrder = c.blueOrder;
        red.sortingLayerName = c.redLayer;
        blue.sortingLayerName = c.blueLayer;
        red.transform().SetPosition({0, 0, c.redZ});
        blue.transform().SetPosition({0, 0, c.blueZ});
        EXPECT_EQ(Draw(80, 120), c.seen);
    }
}

TEST_F(SpriteDrawing, AnUnknownSortingLayerIsLoggedOnceByName) {
    MakeCamera();
    SpriteRenderer& s = MakeSprite("red", {0, 0, 0}, 0, "Efects");
    const auto errors = Debug::ErrorCount();
    render_->DrawFrame();
    render_->DrawFrame();
    ASSERT_EQ(Debug::ErrorCount(), errors + 1);
    const std::string line = Debug::Lines(1).at(0);
    EXPECT_NE(line.find("SpriteRenderer on red"), std::string::npos) << line;
    EXPECT_NE(line.find("\"Efects\""), std::string::npos) << line;
    EXPECT_EQ(s.sortingLayerIndex(), 1);  // where "Default" sits
}

TEST_F(SpriteDrawing, TiesKeepTheOrderTheRenderersWereEnabledIn) {
    MakeCamera();
    SpriteRenderer& red = MakeSprite("red", {0, 0, 0});
    MakeSprite("blue", {0, 0, 0});
    EXPECT_EQ(Draw(80, 120), kBlue);
    red.SetEnabled(false);
    red.SetEnabled(true);
    EXPECT_EQ(Draw(80, 120), kRed);
}

TEST_F(SpriteDrawing, PivotPositionScaleAndMirroring) {
    MakeCamera();
    // "feet" has its pivot at the bottom centre: a 1-unit square standing on (0, 0).
    SpriteRenderer& feet = MakeSprite("feet", {0, 0, 0});
    EXPECT_EQ(Draw(80, 128), kGreen);     // half a unit above the pivot
    EXPECT_EQ(PixelAt(80, 112), kBlack);  // below it: nothing
    // "halves" pivots at its left centre: red from 0 to 1 unit, blue from 1 to 2.
    feet.gameObject().SetActive(false);
    SpriteRenderer& halves = MakeSprite("halves", {0, 0, 0});
    EXPECT_EQ(Draw(88, 120), kRed);
    EXPECT_EQ(PixelAt(104, 120), kBlue);
    EXPECT_EQ(PixelAt(72, 120), kBlack);
    // A negative x scale mirrors it about the pivot.
    halves.transform().SetLocalScale({-1, 1, 1});
    EXPECT_EQ(Draw(72, 120), kRed);
    EXPECT_EQ(PixelAt(56, 120), kBlue);
    EXPECT_EQ(PixelAt(88, 120), kBlack);
    // Twice as big reaches twice as far.
    halves.transform().SetLocalScale({2, 2, 1});
    EXPECT_EQ(Draw(140, 120), kBlue);
    // A quarter turn counter-clockwise stands it up.
    halves.transform().SetLocalScale({1, 1, 1});
    halves.transform().SetRotation(Quaternion::AngleZ(90));
    EXPECT_EQ(Draw(80, 128), kRed);
    EXPECT_EQ(PixelAt(80, 144), kBlue);
}

TEST_F(SpriteDrawing, TintTimesMaterialColour) {
    MakeCamera();
    SpriteRenderer& s = MakeSprite("white", {0, 0, 0});
    s.color = {1, 0.5f, 0, 1};
    EXPECT_EQ(Draw(80, 120), (Rgba{255, 128, 0, 255}));
    s.material.color = {0, 1, 1, 0.5f};
    EXPECT_EQ(Draw(80, 120), (Rgba{0, 64, 0, 255}));  // half of the tint over black
    s.material.color.a = -0.3f;                       // fades may overshoot: drawn clamped
    EXPECT_EQ(Draw(80, 120), kBlack);
}

TEST_F(SpriteDrawing, TextureOffsetScrollsAndWraps) {
    MakeCamera();
    SpriteRenderer& s = MakeSprite("halves", {-1, 0, 0});  // spans x = -1 .. 1 units
    EXPECT_EQ(Draw(72, 120), kRed);
    EXPECT_EQ(PixelAt(88, 120), kBlue);
    s.material.mainTextureOffset = {0.5f, 0};
    EXPECT_EQ(Draw(72, 120), kBlue);
    EXPECT_EQ(PixelAt(88, 120), kRed);
    // Whole turns drop out: a quarter to the left. The sprite covers pixels 64 to 96.
    s.material.mainTextureOffset = {2.25f, 0};
    EXPECT_EQ(Draw(66, 120), kRed);
    EXPECT_EQ(PixelAt(74, 120), kBlue);
    EXPECT_EQ(PixelAt(86, 120), kBlue);
    EXPECT_EQ(PixelAt(92, 120), kRed);         // the wrapped-around start
    s.material.mainTextureOffset = {0, 0.5f};  // vertically a flat colour only wraps onto itself
    EXPECT_EQ(Draw(72, 120), kRed);
}

TEST_F(SpriteDrawing, CullingMaskAndDisabledRenderersDrawNothing) {
    Camera& cam = MakeCamera();
    SpriteRenderer& s = MakeSprite("red", {0, 0, 0});
    s.gameObject().SetLayer(8);
    cam.cullingMask = ~(1u << 8);
    EXPECT_EQ(Draw(80, 120), kBlack);
    cam.cullingMask = 1u << 8;
    EXPECT_EQ(Draw(80, 120), kRed);
    s.SetEnabled(false);
    EXPECT_EQ(Draw(80, 120), kBlack);
}

TEST(DrawListSort, KeysInPriority) {
    DrawList list;
    // queue, layer, order, distance, sequence
    list.Add({nullptr, 3000, 1, 0, 0, 0});
    list.Add({nullptr, 3000, 0, 5, 0, 1});
    list.Add({nullptr, 3000, 0, 5, 10, 2});
    list.Add({nullptr, 2000, 9, 9, 0, 3});
    list.Add({nullptr, 3000, 0, 5, 0, 4});
    list.Sort();
    std::vector<std::uint32_t> seq;
    for (const auto& i : list.items()) seq.push_back(i.sequence);
    EXPECT_EQ(seq, (std::vector<std::uint32_t>{3, 2, 1, 4, 0}));
}

// A scene change lets the last scene's pictures go once the new one has settled, and one drawn
// again later is rasterised afresh, never drawn from a freed texture.
TEST_F(SpriteDrawing, TheLastScenesPicturesGoOnceTheNewOneHasSettled) {
    MakeCamera();
    SpriteRenderer& old = MakeSprite("red", {-2, 0, 0});
    MakeSprite("blue", {2, 0, 0});
    render_->DrawFrame();
    auto& textures = render_->context().sprites();
    const auto drawn = textures.rasterisations();
    EXPECT_EQ(drawn, 2u);

    render_->SceneLoaded(*engine_);
    old.gameObject().SetActive(false);  // the new scene shows only the blue one
    render_->SetDrawEveryFrame(true);
    for (std::uint64_t i = 0; i <= RenderSystem::kSettleFrames; ++i) engine_->Frame(1.0 / 30);
    EXPECT_EQ(textures.rasterisations(), drawn);  // the blue one was kept all along

    old.gameObject().SetActive(true);
    EXPECT_EQ(Draw(kWidth / 2 - 32, kHeight / 2), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(textures.rasterisations(), drawn + 1);
}

}  // namespace
}  // namespace qw::test
