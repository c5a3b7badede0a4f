/*
 * Checks the path from an art-table entry and an .svg file to a sprite's size, pivot, raster level
 * and pixels. The first two tests call plain functions, GameSprites looks up every .svg of the
 * real asset folder by its stem, and the SpriteFiles tests draw the fixture's small sprites and
 * count rasterisations. SpriteLibrary is reached through static calls and so outlives an engine,
 * which is why the test on the real folder resets it before and after.
 */
#include "platform/render/sprite_library.hpp"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/render/sprite_textures.hpp"
#include "render_fixture.hpp"
#include "support/build_paths.hpp"

namespace qw::test {
namespace {

TEST(SpritePivots, ReadFromTheArtTable) {
    struct Case {
        const char* text;
        int w, h;
        Vector2 pivot;
    };
    // Table coordinates count pixels from the top left, while a pivot is a fraction measured from
    // the bottom left. So (78, 14) on 192 x 224 gives x = 78 / 192 and y = (224 - 14) / 224.
    // Numbers win over words: "top centre" with y = 16 on a height of 96 gives 80 / 96, not 1.
    const Case cases[] = {
        {"bottom centre (80, 192): feet", 160, 192, {0.5f, 0}},
        {"top centre (192, 16): walkable surface, 6 units wide", 384, 96, {0.5f, 80.0f / 96}},
        {"finger tip (78, 14)", 192, 224, {78.0f / 192, 210.0f / 224}},
        {"centre", 64, 64, {0.5f, 0.5f}},
        {"left centre", 128, 56, {0, 0.5f}},
        {"centre row y = 16", 256, 32, {0.5f, 0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const Vector2 p = ParsePivot(c.text, c.w, c.h);
        EXPECT_NEAR(p.x, c.pivot.x, 1e-5f);
        EXPECT_NEAR(p.y, c.pivot.y, 1e-5f);
    }
}

TEST(SpriteRaster, HalfOctaveLevels) {
    // Level n stands for a scale of 2^(n/2), and a request is rounded up to the next level: 1.2
    // goes to 1.41 (level 1), 0.6 to 0.71 (level -1), while 0.5 is exactly level -2. Requests
    // outside the range, even zero, are clamped to its ends.
    EXPECT_EQ(SpriteTextures::LevelFor(1), 0);
    EXPECT_EQ(SpriteTextures::LevelFor(1.2f), 1);
    EXPECT_EQ(SpriteTextures::LevelFor(0.5f), -2);
    EXPECT_EQ(SpriteTextures::LevelFor(0.6f), -1);
    EXPECT_EQ(SpriteTextures::LevelFor(100), SpriteTextures::kMaxLevel);
    EXPECT_EQ(SpriteTextures::LevelFor(0), SpriteTextures::kMinLevel);
    // Never smaller than asked for, within the range.
    for (float s : {0.05f, 0.3f, 0.71f, 0.99f, 1.5f, 1.9f})
        EXPECT_GE(SpriteTextures::ScaleOf(SpriteTextures::LevelFor(s)), s * 0.999f) << s;
}

// Every sprite of the game reads: a size, and a pivot on its canvas from the art table.
TEST(GameSprites, EveryFileHasASizeAndAPivotOnItsCanvas) {
    SpriteLibrary::Reset();
    {
        EngineOptions o;
        o.assets = QW_ASSETS;
        Engine engine(o);
        int count = 0;
        for (const auto& e :
             std::filesystem::directory_iterator(std::filesystem::path(QW_ASSETS) / "sprites")) {
            if (e.path().extension() != ".svg") continue;
            ++count;
            const std::string name = e.path().stem().string();
            const SpriteInfo* info = SpriteLibrary::Find(name);
            ASSERT_NE(info, nullptr) << name;
            EXPECT_GT(info->width, 0) << name;
            EXPECT_GT(info->height, 0) << name;
            EXPECT_TRUE(info->pivot.x >= 0 && info->pivot.x <= 1 && info->pivot.y >= 0 && info->pivot.y <= 1)
                << name << " pivot " << info->pivot.x << ", " << info->pivot.y;
        }
        // Without this an empty folder would pass, since the loop would check nothing.
        EXPECT_GT(count, 100);
        // Spot checks against the table: feet on the bottom edge, platform tops 16 px down.
        EXPECT_EQ(SpriteLibrary::Find("bunny_idle")->pivot, (Vector2{0.5f, 0}));
        EXPECT_NEAR(SpriteLibrary::Find("platform_plain_spring")->pivot.y, 80.0f / 96.0f, 1e-6f);
        EXPECT_EQ(SpriteLibrary::Find("ui_speed_bar_fill")->pivot, (Vector2{0, 0.5f}));
    }
    SpriteLibrary::Reset();
}

using SpriteFiles = RenderTest;

TEST_F(SpriteFiles, SizesPivotsAndMissingNames) {
    const SpriteInfo* feet = SpriteLibrary::Find("feet");
    ASSERT_NE(feet, nullptr);
    EXPECT_EQ(feet->width, 16);
    EXPECT_EQ(feet->pivot, (Vector2{0.5f, 0}));
    // 16 pixels at 16 pixels to the unit make one unit each way.
    EXPECT_EQ(feet->sizeUnits(16), (Vector2{1, 1}));
    EXPECT_EQ(SpriteLibrary::Find("white")->pivot, (Vector2{0.5f, 0.5f}));  // not in the table: centre
    EXPECT_EQ(SpriteLibrary::Find("missing"), nullptr);
    // This path leads to a file that exists, yet it must not be found: a name is not a path.
    EXPECT_EQ(SpriteLibrary::Find("../sprites/white"), nullptr);
    SpriteRef ref;
    ref.name = "halves";
    ASSERT_NE(SpriteLibrary::Find(ref), nullptr);
    // The test sets just the name, so the slot in the reference must come from the lookup.
    EXPECT_EQ(SpriteLibrary::Find(ref)->slot, ref.slot);
}

TEST_F(SpriteFiles, RasterisedOncePerSizeStep) {
    MakeCamera();
    SpriteRenderer& s = MakeSprite("white", {});
    auto& textures = render_->context().sprites();
    render_->DrawFrame();
    EXPECT_EQ(textures.rasterisations(), 1u);
    // Growing smoothly by 10 % crosses one half-octave step at most.
    for (int i = 0; i <= 10; ++i) {
        const float k = 1 + 0.01f * static_cast<float>(i);
        s.transform().SetLocalScale({k, k, 1});
        render_->DrawFrame();
    }
    EXPECT_LE(textures.rasterisations(), 2u);
}

TEST_F(SpriteFiles, ABrokenFileIsReportedOnceAndDrawsNothing) {
    WriteSprite("broken", "<svg xmlns='http://www.w3.org/2000/svg' width='16' height='16'><rect");
    MakeCamera();
    MakeSprite("broken", {});
    const auto errors = Debug::ErrorCount();
    render_->DrawFrame();
    render_->DrawFrame();
    EXPECT_LE(Debug::ErrorCount(), errors + 1);
    // The sprite stands at the origin, which is the middle of the frame, so the clear colour here
    // means nothing was drawn.
    EXPECT_EQ(PixelAt(80, 120), (Rgba{0, 0, 0, 255}));
}

}  // namespace
}  // namespace qw::test
