// Sliced interface pictures drawn headless through a canvas: corners keep their pixel size.
#include <gtest/gtest.h>

#include "platform/core/registry.hpp"
#include "platform/render/render_fixture.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "support/allocation_counter.hpp"

namespace qw::test {
namespace {

// 64 x 64: a red band 8 px wide down the left, blue 24 px down the right, white between.
const char* kBands =
    "<svg xmlns='http://www.w3.org/2000/svg' width='64' height='64' viewBox='0 0 64 64'>"
    "<rect width='64' height='64' fill='#ffffff'/><rect width='8' height='64' fill='#ff0000'/>"
    "<rect x='40' width='24' height='64' fill='#0000ff'/></svg>";
const Rgba kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255}, kWhite{255, 255, 255, 255};

class SlicedImage : public RenderTest {
  protected:
    void SetUp() override {
        RenderTest::SetUp();
        qw::Registry::RegisterQueued();
        WriteSprite("bands", kBands);
        SpriteLibrary::Reset();
        // A canvas at half the frame's size: two screen pixels per canvas unit.
        GameObject& c = world().CreateObject("Canvas");
        c.AddComponent<Canvas>()->referenceResolution = {80, 120};
        GameObject& o = world().CreateObject("Panel", &c);
        rect = o.AddComponent<RectTransform>();
        image = o.AddComponent<Image>();
        image->sprite.name = "bands";
    }
    // How many pixels of `colour` run from (x, y) one way along the row.
    int Run(int x, int y, int step, Rgba colour) {
        int n = 0;
        for (; x >= 0 && x < kWidth && PixelAt(x, y) == colour; x += step) ++n;
        return n;
    }

    RectTransform* rect = nullptr;
    Image* image = nullptr;
};

TEST_F(SlicedImage, CornersKeepTheirScreenSizeAsTheRectangleGrows) {
    image->imageType = ImageType::Sliced;
    image->border = {8, 0, 24, 0};
    struct Case {
        float multiplier;
        float width;      // canvas units
        int left, right;  // band widths in screen pixels
    };
    // Two screen pixels per canvas unit and one sprite pixel per canvas unit at multiplier 1.
    const Case cases[] = {{1, 40, 16, 48}, {1, 70, 16, 48}, {2, 30, 8, 24}, {2, 75, 8, 24}, {4, 60, 4, 12}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "multiplier " << c.multiplier << ", width " << c.width);
        image->pixelsPerUnitMultiplier.value = c.multiplier;
        rect->sizeDelta = {c.width, 50};
        render_->DrawFrame();
        const int x0 = static_cast<int>(80 - c.width), x1 = static_cast<int>(80 + c.width) - 1;
        EXPECT_EQ(Run(x0, 120, 1, kRed), c.left);
        EXPECT_EQ(Run(x1, 120, -1, kBlue), c.right);
        EXPECT_EQ(Run(x0 + c.left, 120, 1, kWhite), static_cast<int>(c.width * 2) - c.left - c.right);
    }
}

TEST_F(SlicedImage, SimplePicturesStretchTheirBandsWithTheRectangle) {
    image->border = {8, 0, 24, 0};  // ignored unless sliced
    rect->sizeDelta = {64, 50};     // 128 pixels: the sprite at twice its size
    render_->DrawFrame();
    EXPECT_EQ(Run(16, 120, 1, kRed), 16);
    EXPECT_EQ(Run(143, 120, -1, kBlue), 48);
    rect->sizeDelta = {32, 50};
    render_->DrawFrame();
    EXPECT_EQ(Run(48, 120, 1, kRed), 8);
    EXPECT_EQ(Run(111, 120, -1, kBlue), 24);
}

TEST_F(SlicedImage, SteadyFramesAllocateNothingWhileThePanelResizes) {
    image->imageType = ImageType::Sliced;
    image->border = {8, 0, 24, 0};
    render_->DrawFrame();  // first frame: rasterise and lay out
    render_->DrawFrame();
    AllocationCounter count;
    for (int i = 0; i < 10; ++i) {
        rect->sizeDelta = {40.0f + static_cast<float>(i), 50};
        render_->DrawFrame();
    }
    EXPECT_EQ(count.Count(), 0u);
}

}  // namespace
}  // namespace qw::test
