// The picture scripts/look writes for a person: both variants are drawn, with more than the sky.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <memory>

#include "look/look_picture.hpp"
#include "support/build_paths.hpp"
#include "support/temp_dir.hpp"

namespace qw::test {
namespace {

// The share of pixels that differ from the top-left one, the sky behind everything.
double DrawnShare(const std::filesystem::path& png) {
    const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> loaded(IMG_Load(png.c_str()),
                                                                          &SDL_FreeSurface);
    if (!loaded) return 0;
    const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> image(
        SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0), &SDL_FreeSurface);
    if (!image || image->w == 0 || image->h == 0) return 0;
    const auto* pixels = static_cast<const Uint32*>(image->pixels);
    const int stride = image->pitch / 4;
    const Uint32 sky = pixels[0];
    long drawn = 0;
    for (int y = 0; y < image->h; ++y)
        for (int x = 0; x < image->w; ++x) drawn += pixels[y * stride + x] != sky;
    return static_cast<double>(drawn) / (image->w * image->h);
}

TEST(RenderLook, GameSpritesAndLabels) {
    TempDir temp;
    const auto plain = temp.path() / "look.png", dialog = temp.path() / "look_dialog.png";
    ASSERT_TRUE(look::WriteLookPicture(QW_ASSETS, plain, {}));
    ASSERT_TRUE(look::WriteLookPicture(QW_ASSETS, dialog, {.dialog = true}));
    const double plainShare = DrawnShare(plain);
    EXPECT_GT(plainShare, 0.3) << "hills, platforms, creatures and labels cover the sky";
    EXPECT_GT(DrawnShare(dialog), plainShare) << "the dialog's panel covers more";
}

}  // namespace
}  // namespace qw::test
