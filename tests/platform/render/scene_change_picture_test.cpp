#include <gtest/gtest.h>

#include "render_fixture.hpp"

#include <string>

namespace qw::test {
namespace {

// How a window's frames reach the screen around a scene change: the frame that builds the scene
// shows nothing new, the new scene's first picture may wait for its sprites, and frames a
// browser runs only to catch up are not drawn.
class ScenePictures : public RenderTest {
  protected:
    void SetUp() override {
        RenderTest::SetUp();
        render_->SetDrawEveryFrame(true);  // as in a window
        engine_->sceneBuilder = [this](Engine&, const std::string& name) {
            MakeCamera();
            for (const char* sprite : {"red", "blue", "halves", "feet"})
                if (name == "many" || sprite == std::string("red")) MakeSprite(sprite, {0, 0, 0});
        };
    }
    void Frame() { engine_->Frame(1.0 / 30); }
};

TEST_F(ScenePictures, AtLaunchTheFirstFrameIsShownAndAChangeShowsItsSceneOneFrameLater) {
    engine_->LoadSceneNow("one");
    Frame();
    EXPECT_EQ(render_->framesPresented(), 1u);
    engine_->RequestSceneLoad("one");
    Frame();  // builds the scene; the last picture stays up
    EXPECT_EQ(render_->framesPresented(), 1u);
    EXPECT_EQ(render_->framesDrawn(), 1u);
    Frame();
    EXPECT_EQ(render_->framesPresented(), 2u);
    EXPECT_EQ(PixelAt(kWidth / 2, kHeight / 2), (Rgba{255, 0, 0, 255}));
}

// A budget too small for one rasterisation: each held frame still makes progress, one sprite
// at least, and the picture goes up complete, never later than the last frame it may wait.
TEST_F(ScenePictures, ANewScenesFirstPictureWaitsForItsSpritesWithinTheHeldFrames) {
    engine_->LoadSceneNow("one");
    Frame();
    render_->SetFirstPictureRasterBudget(1e-12);
    engine_->RequestSceneLoad("many");
    Frame();
    const auto before = render_->context().sprites().rasterisations();
    int held = 0;
    for (; render_->framesPresented() == 1 && held < RenderSystem::kMaxHeldFrames; ++held) Frame();
    EXPECT_EQ(render_->framesPresented(), 2u);
    // Three new sprites (red is still kept from the last scene), one a frame: two frames held,
    // the third rasterises the last and shows.
    EXPECT_EQ(held, 3);
    EXPECT_EQ(render_->context().sprites().rasterisations() - before, 3u);
    EXPECT_FALSE(render_->context().sprites().leftOut());
}

TEST_F(ScenePictures, ThePictureIsHeldNoLongerThanItsLimit) {
    for (int i = 0; i < 10; ++i) WriteSprite("extra" + std::to_string(i), SquareSvg(16, "#808080"));
    SpriteLibrary::Reset();
    engine_->sceneBuilder = [this](Engine&, const std::string& name) {
        MakeCamera();
        if (name == "one") MakeSprite("red", {0, 0, 0});
        if (name == "grey")
            for (int i = 0; i < 10; ++i) MakeSprite("extra" + std::to_string(i), {0, 0, 0});
    };
    engine_->LoadSceneNow("one");
    Frame();
    render_->SetFirstPictureRasterBudget(1e-12);
    engine_->RequestSceneLoad("grey");
    Frame();
    for (int i = 1; i < RenderSystem::kMaxHeldFrames; ++i) Frame();
    EXPECT_EQ(render_->framesPresented(), 1u);
    Frame();  // the last frame it may wait: everything left is rasterised
    EXPECT_EQ(render_->framesPresented(), 2u);
    EXPECT_EQ(PixelAt(kWidth / 2, kHeight / 2), (Rgba{128, 128, 128, 255}));
}

// The browser's way: the held picture is drawn aside, so the window keeps the last scene's
// picture, and the first one it shows is complete.
TEST_F(ScenePictures, AHeldPictureDrawnAsideLeavesTheLastOneInTheWindow) {
    render_->SetHeldPictureAside(true);
    engine_->sceneBuilder = [this](Engine&, const std::string& name) {
        MakeCamera();
        MakeSprite(name == "one" ? "red" : "blue", {0, 0, 0});
        if (name == "two") MakeSprite("feet", {3, 0, 0});
    };
    engine_->LoadSceneNow("one");
    Frame();
    render_->SetFirstPictureRasterBudget(1e-12);
    engine_->RequestSceneLoad("two");
    Frame();
    Frame();  // blue rasterised aside, feet left out
    EXPECT_EQ(render_->framesPresented(), 1u);
    EXPECT_EQ(PixelAt(kWidth / 2, kHeight / 2), (Rgba{255, 0, 0, 255}));
    Frame();
    EXPECT_EQ(render_->framesPresented(), 2u);
    EXPECT_EQ(PixelAt(kWidth / 2, kHeight / 2), (Rgba{0, 0, 255, 255}));
}

TEST_F(ScenePictures, AFrameThatIsNotShownIsNotDrawnAndTheNextShownOneIs) {
    engine_->LoadSceneNow("one");
    render_->SetFrameShown(false);
    Frame();
    Frame();
    EXPECT_EQ(render_->framesDrawn(), 0u);
    render_->SetFrameShown(true);
    Frame();
    EXPECT_EQ(render_->framesDrawn(), 1u);
    EXPECT_EQ(render_->framesPresented(), 1u);
}

// The budget holds for a frame's drawing only: a new frame starts afresh, and a frame drawn
// without one (a screenshot) rasterises everything.
TEST_F(ScenePictures, ARasterBudgetLeavesOutWhatIsPastItUntilTheNextFrame) {
    MakeCamera();
    MakeSprite("red", {-2, 0, 0});
    MakeSprite("blue", {2, 0, 0});
    SpriteTextures& sprites = render_->context().sprites();
    sprites.SetRasterBudget(1e-12);
    render_->DrawFrame();
    EXPECT_EQ(sprites.rasterisations(), 1u);
    EXPECT_TRUE(sprites.leftOut());
    render_->DrawFrame();
    EXPECT_EQ(sprites.rasterisations(), 2u);
    EXPECT_FALSE(sprites.leftOut());
    sprites.SetRasterBudget(0);
    MakeSprite("halves", {0, 3, 0});
    MakeSprite("feet", {0, -3, 0});
    render_->DrawFrame();
    EXPECT_EQ(sprites.rasterisations(), 4u);
    EXPECT_FALSE(sprites.leftOut());
}

}  // namespace
}  // namespace qw::test
