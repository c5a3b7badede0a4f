/*
 * Checks that rasterised sprites are kept on disk between launches and that an entry is used only
 * when it fits what is asked for. The fixture points the process-wide cache at a folder of its
 * own, draws one red sprite to fill it, then alters the entry or the sprite file and draws again
 * after a library reset. The colour on screen tells whether pixels were read back or rasterised.
 * The table-driven tests skip drawing and hand prepared entries straight to the reader.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/render/sprite_textures.hpp"
#include "platform/system/cache_file.hpp"
#include "render_fixture.hpp"
#include "support/temp_dir.hpp"

namespace qw::test {
namespace {

namespace fs = std::filesystem;

const Rgba kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255};

// Sprites rasterised into a cache folder of the test's own.
class SpriteDiskCache : public RenderTest {
  protected:
    // The base fixture goes first, since root_ is used for the cache folder. The folder is set
    // before anything is drawn, so the first draw already stores its pixels.
    void SetUp() override {
        RenderTest::SetUp();
        SpriteTextures::SetDiskCache(root_ / "cache");
        MakeCamera();
        MakeSprite("red", {0, 0, 0});
    }
    // The cache folder is static state that outlives the fixture, so it is unset here, or later
    // tests would go on using this one's folder.
    void TearDown() override {
        SpriteTextures::SetDiskCache({});
        RenderTest::TearDown();
    }
    // The iterator throws when the folder is absent, so call this after a draw has stored
    // something. The order of the files is unspecified.
    std::vector<fs::path> Entries() const {
        std::vector<fs::path> files;
        for (const auto& e : fs::directory_iterator(root_ / "cache")) files.push_back(e.path());
        return files;
    }
    // As at a new launch: the sprite files are read and rasterised again.
    Rgba DrawAfresh() {
        SpriteLibrary::Reset();
        return Draw(80, 120);
    }
};

TEST_F(SpriteDiskCache, ALaterLaunchReadsThePixelsBack) {
    ASSERT_EQ(Draw(80, 120), kRed);
    const auto entries = Entries();
    ASSERT_EQ(entries.size(), 1u);
    // Blue pixels stored under the red sprite's key show that the next launch reads, not rasterises.
    const fs::path entry = entries[0];
    const std::string name = entry.stem().string();
    // The entry's name ends, before its extension, in the key as 16 hexadecimal digits; reading
    // and writing the entry both need that key.
    const std::uint64_t key = std::stoull(name.substr(name.size() - 16), nullptr, 16);
    auto payload = CacheFile::Read(entry, key);
    ASSERT_TRUE(payload);
    // Pixels start after a 16-byte header of four 32-bit fields, and the bound keeps the loop to
    // whole pixels.
    for (std::size_t i = 16; i + 4 <= payload->size(); i += 4) {
        // Swap the red and blue bytes of whatever 32-bit layout the rasteriser chose.
        const unsigned char* b = payload->data() + i;
        // Opaque red stored as 00 00 ff ff turns into ff 00 00 ff. The bytes are gathered in a
        // separate array because the copy overwrites the ones being read.
        unsigned char swapped[4] = {b[2], b[1], b[0], b[3]};
        std::memcpy(payload->data() + i, swapped, 4);
    }
    ASSERT_TRUE(CacheFile::Write(entry, key, *payload));
    EXPECT_EQ(DrawAfresh(), kBlue);
}

TEST_F(SpriteDiskCache, AChangedFileIsRasterisedAgainAndReplacesItsEntry) {
    ASSERT_EQ(Draw(80, 120), kRed);
    const auto before = Entries();
    WriteSprite("red", SquareSvg(16, "#0000ff"));
    EXPECT_EQ(DrawAfresh(), kBlue);
    const auto after = Entries();
    ASSERT_EQ(after.size(), 1u);
    // One file under a different name: the new content got a new entry and the stale one was
    // removed.
    EXPECT_NE(after, before);
}

TEST_F(SpriteDiskCache, ADamagedEntryIsRasterisedAgain) {
    ASSERT_EQ(Draw(80, 120), kRed);
    const fs::path entry = Entries()[0];
    // Losing three bytes leaves an entry that still begins correctly but is cut short at its end.
    fs::resize_file(entry, fs::file_size(entry) - 3);
    EXPECT_EQ(DrawAfresh(), kRed);
    std::ofstream(entry, std::ios::binary | std::ios::trunc) << "not pixels at all";
    EXPECT_EQ(DrawAfresh(), kRed);
    // The text written above is only 17 bytes long, so a larger file must be a newly stored entry.
    EXPECT_GT(fs::file_size(Entries()[0]), 100u) << "and stored whole again";
}

// One row of the table: the four header fields, how many pixel bytes follow them, and whether the
// reader should accept the result.
struct PixelsBody {
    const char* label;
    std::uint32_t width, height, format, reserved;
    std::size_t pixelBytes;
    bool reads;
};

class SpriteCacheBody : public testing::TestWithParam<PixelsBody> {};

// An entry whose header is right but whose body describes other pixels than the 3 x 2 asked for, or
// none, or pixels of another layout: each is a damaged entry, read as nothing before a byte is copied.
TEST_P(SpriteCacheBody, IsReadOnlyWhenItsSizesFitWhatIsAskedFor) {
    const PixelsBody& c = GetParam();
    TempDir dir;
    // Name, write and read all use key 9, so a refusal can only come from the body.
    const fs::path file = dir.path() / CacheFile::EntryName("s_0", 9, ".pixels");
    const std::uint32_t head[4] = {c.width, c.height, c.format, c.reserved};
    std::vector<unsigned char> payload(sizeof head + c.pixelBytes, 0x7f);
    std::memcpy(payload.data(), head, sizeof head);
    ASSERT_TRUE(CacheFile::Write(file, 9, payload));
    const SurfacePtr surface = SpriteTextures::ReadCachedPixels(file, 9, 3, 2);
    EXPECT_EQ(surface != nullptr, c.reads);
    if (surface) {
        EXPECT_EQ(surface->w, 3);
        EXPECT_EQ(surface->h, 2);
    }
}

// The good row holds 3 x 2 x 4 = 24 bytes. The 2 x 3 row has the same byte count, so only
// comparing the sides tells it apart. With sides of 0x40000000, four bytes a pixel make a row of
// 2^32 bytes, which wraps to 0 in 32 bits.
INSTANTIATE_TEST_SUITE_P(
    Table, SpriteCacheBody,
    testing::Values(PixelsBody{"right", 3, 2, SDL_PIXELFORMAT_ARGB8888, 0, 24, true},
                    PixelsBody{"noPixels", 3, 2, SDL_PIXELFORMAT_ARGB8888, 0, 0, false},
                    PixelsBody{"headOnlyOfNothing", 0, 0, SDL_PIXELFORMAT_ARGB8888, 0, 0, false},
                    PixelsBody{"otherWidth", 2, 3, SDL_PIXELFORMAT_ARGB8888, 0, 24, false},
                    PixelsBody{"hugeSides", 0x40000000, 0x40000000, SDL_PIXELFORMAT_ARGB8888, 0, 24, false},
                    PixelsBody{"rowCut", 3, 2, SDL_PIXELFORMAT_ARGB8888, 0, 23, false},
                    PixelsBody{"threeBytePixels", 3, 2, SDL_PIXELFORMAT_RGB24, 0, 24, false},
                    PixelsBody{"fourcc", 3, 2, SDL_PIXELFORMAT_YV12, 0, 24, false},
                    PixelsBody{"unknownFormat", 3, 2, 0xdeadbeef, 0, 24, false},
                    PixelsBody{"reservedSet", 3, 2, SDL_PIXELFORMAT_ARGB8888, 1, 24, false}),
    [](const auto& info) { return std::string(info.param.label); });

// The widths tried are the first one past the limit and zero, with a valid height of 1.
TEST(SpriteCacheLimits, SidesPastTheLargestRasterisationAreNeverRead) {
    TempDir dir;
    EXPECT_FALSE(
        SpriteTextures::ReadCachedPixels(dir.path() / "x.pixels", 1, SpriteTextures::kMaxSide + 1, 1));
    EXPECT_FALSE(SpriteTextures::ReadCachedPixels(dir.path() / "x.pixels", 1, 0, 1));
}

}  // namespace
}  // namespace qw::test
