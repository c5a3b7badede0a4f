#include <gtest/gtest.h>

#include "render_fixture.hpp"
#include "support/allocation_counter.hpp"

#include <string>
#include <vector>

namespace qw::test {
namespace {

using SteadyFrames = RenderTest;

TEST_F(SteadyFrames, DrawingAnUnchangedSceneAllocatesNothing) {
    MakeCamera();
    for (int i = 0; i < 40; ++i) {
        SpriteRenderer& s =
            MakeSprite(i % 2 ? "red" : "halves", {static_cast<float>(i % 8) - 4, 0.3f * i, 0}, i);
        s.transform().SetRotation(Quaternion::AngleZ(static_cast<float>(i * 7)));
        if (i % 5 == 0) s.material.mainTextureOffset = {0.25f, 0.5f};
    }
    GameObject& o = world().CreateObject("label");
    auto* t = o.AddComponent<TextMesh>();
    t->text = "<b>12</b>m";
    render_->DrawFrame();  // first frame: rasterise and grow the lists
    render_->DrawFrame();
    AllocationCounter count;
    for (int i = 0; i < 10; ++i) {
        t->material.color.a = 0.1f * static_cast<float>(i);  // a fading label costs nothing either
        render_->DrawFrame();
    }
    EXPECT_EQ(count.Count(), 0u);
}

// What changes in steady play, frame by frame: a score counting up and a sprite stepping through
// its animation frames. Once each has been seen, neither may allocate.
TEST_F(SteadyFrames, ACountingLabelAndASwitchingSpriteAllocateNothing) {
    MakeCamera();
    SpriteRenderer& s = MakeSprite("red", {0, 2, 0});
    s.transform().SetLocalScale({5, 5, 1});  // large enough for a kept stretched copy
    GameObject& o = world().CreateObject("score");
    auto* t = o.AddComponent<TextMesh>();
    const char* const frames[] = {"red", "blue", "white"};
    auto step = [&](int i) {
        s.sprite.name = frames[i % 3];
        t->text = "<b>" + std::to_string(1000 + i) + "</b>m  height so far";
    };
    for (int i = 0; i < 6; ++i) {
        step(i);
        render_->DrawFrame();
    }
    // The texts are made before counting: only what drawing does is measured.
    std::vector<std::string> texts;
    for (int i = 6; i < 30; ++i) texts.push_back("<b>" + std::to_string(1000 + i) + "</b>m  height so far");
    t->text.reserve(64);
    AllocationCounter count;
    for (int i = 6; i < 30; ++i) {
        s.sprite.name = frames[i % 3];
        t->text = texts[static_cast<std::size_t>(i - 6)];
        render_->DrawFrame();
    }
    EXPECT_EQ(count.Count(), 0u);
    EXPECT_EQ(render_->context().text().rasterisations(), 30u);  // each new text drawn, none stale
}

// A sprite first shown well into play (a new season's scenery) is read with the rest of the folder
// after the scene's first frame, not in the frame it appears; and rasterising it then skips the
// disk cache, whose entries are file work and allocations.
TEST_F(SteadyFrames, ASpriteFirstSeenInPlayIsReadBeforehandAndRasterisedWithoutTheDiskCache) {
    SpriteTextures::SetDiskCache(root_ / "cache");
    render_->SetDrawEveryFrame(true);  // as in a window
    MakeCamera();
    SpriteRenderer& s = MakeSprite("red", {0, 0, 0});
    engine_->Frame(1.0 / 30);  // the scene's first frame
    render_->DrawFrame();
    AllocationCounter count;
    s.sprite.name = "feet";  // never looked up before
    EXPECT_EQ(Draw(kWidth / 2, kHeight / 2 + 4), (Rgba{0, 255, 0, 255}));
    s.transform().SetLocalScale({3, 3, 1});  // a size step not rasterised yet
    EXPECT_EQ(Draw(kWidth / 2, kHeight / 2 + 4), (Rgba{0, 255, 0, 255}));
    EXPECT_EQ(count.Count(), 0u);
    SpriteTextures::SetDiskCache({});
}

}  // namespace
}  // namespace qw::test
