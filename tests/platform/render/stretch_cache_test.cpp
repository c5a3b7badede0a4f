#include <gtest/gtest.h>

#include "platform/render/stretch_cache.hpp"
#include "render_fixture.hpp"

namespace qw::test {
namespace {

// A one-unit sprite shown five units wide: its largest texture is stretched to 80 x 80 pixels.
class StretchedCopies : public RenderTest {
  protected:
    StretchCache& copies() { return render_->context().stretches(); }

    SpriteRenderer& MakeBig(const std::string& sprite) {
        SpriteRenderer& s = MakeSprite(sprite, {0, 0, 0});
        s.transform().SetLocalScale({5, 5, 1});
        return s;
    }
    // The centre of the frame, where the camera at the origin shows the sprite.
    Rgba Centre() { return Draw(kWidth / 2, kHeight / 2); }
};

TEST_F(StretchedCopies, ASpriteDrawnAlikeIsStretchedOnceAndStillTintedAndMoved) {
    MakeCamera();
    SpriteRenderer& s = MakeBig("white");
    ASSERT_TRUE(copies().enabled());
    EXPECT_EQ(Centre(), (Rgba{255, 255, 255, 255}));
    const auto first = copies().stretches();
    EXPECT_EQ(first, 1u);
    for (int i = 0; i < 3; ++i) render_->DrawFrame();
    EXPECT_EQ(copies().stretches(), first);

    // A tint and a fade apply to the kept copy without stretching again.
    s.color = {0, 1, 1, 1};
    EXPECT_EQ(Centre(), (Rgba{0, 255, 255, 255}));
    EXPECT_EQ(copies().stretches(), first);
    // So does a move, even one that takes part of it out of the frame.
    s.transform().SetPosition({4, 0, 0});
    EXPECT_EQ(Draw(kWidth / 2 + 4 * 16, kHeight / 2), (Rgba{0, 255, 255, 255}));
    EXPECT_EQ(Draw(kWidth / 2 - 16, kHeight / 2), (Rgba{0, 0, 0, 255}));
    EXPECT_EQ(copies().stretches(), first);
}

TEST_F(StretchedCopies, AChangedPictureOrSizeIsNotServedStale) {
    MakeCamera();
    SpriteRenderer& s = MakeBig("red");
    EXPECT_EQ(Centre(), (Rgba{255, 0, 0, 255}));

    struct Case {
        const char* what;
        std::function<void()> change;
        Rgba centre;
        Rgba edge;  // 2.25 units right of the centre: inside five units, outside four
    };
    const Case cases[] = {
        {"another sprite", [&] { s.sprite.name = "blue"; }, {0, 0, 255, 255}, {0, 0, 255, 255}},
        {"a smaller size",
         [&] {
             s.transform().SetLocalScale({4, 4, 1});
         },
         {0, 0, 255, 255},
         {0, 0, 0, 255}},
        {"the same name with a new picture",
         [&] {
             // The old texture goes and the new one may well reuse its address.
             WriteSprite("blue", SquareSvg(16, "#00ff00"));
             SpriteLibrary::Reset();
         },
         {0, 255, 0, 255},
         {0, 0, 0, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto before = copies().stretches();
        c.change();
        EXPECT_EQ(Centre(), c.centre);
        EXPECT_EQ(PixelAt(kWidth / 2 + 36, kHeight / 2), c.edge);
        EXPECT_EQ(copies().stretches(), before + 1);
    }
}

// Far larger than the frame: only what shows is stretched, and it follows the picture as it moves.
TEST_F(StretchedCopies, APictureMuchLargerThanTheFrameShowsItsVisiblePartInPlace) {
    MakeCamera();
    SpriteRenderer& s = MakeSprite("halves", {-20, 0, 0});  // left centre pivot; red, then blue
    s.transform().SetLocalScale({20, 20, 1});               // 640 x 320 pixels
    for (int x : {-20, -19, -22}) {
        SCOPED_TRACE(x);
        s.transform().SetPosition({static_cast<float>(x), 0, 0});
        const int seam = kWidth / 2 + (x + 20) * 16;  // where red meets blue, blended over a few pixels
        EXPECT_EQ(Draw(seam - 8, kHeight / 2), (Rgba{255, 0, 0, 255}));
        EXPECT_EQ(PixelAt(seam + 8, kHeight / 2), (Rgba{0, 0, 255, 255}));
        EXPECT_EQ(PixelAt(2, 2), (Rgba{255, 0, 0, 255}));
        EXPECT_EQ(PixelAt(kWidth - 2, kHeight - 2), (Rgba{0, 0, 255, 255}));
    }
    EXPECT_EQ(copies().size(), 1u);
}

TEST_F(StretchedCopies, CopiesLastOnlyWhileDrawnAndNeverForSmallOrUnscaledDraws) {
    MakeCamera();
    SpriteRenderer& big = MakeBig("red");
    MakeSprite("blue", {-4, -6, 0});  // natural size: copied straight
    SpriteRenderer& small = MakeSprite("white", {4, -6, 0});
    small.transform().SetLocalScale({1.5f, 1.5f, 1});  // stretched, but too small to keep
    render_->DrawFrame();
    EXPECT_EQ(copies().size(), 1u);
    big.gameObject().SetActive(false);
    render_->DrawFrame();
    render_->DrawFrame();
    EXPECT_EQ(copies().size(), 0u);
}

}  // namespace
}  // namespace qw::test
