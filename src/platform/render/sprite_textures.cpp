/*
 * Makes SDL textures of sprites at half-octave size steps, with an optional disk cache for SVG
 * pixels. Get picks the step, looks up the entry by slot and step, and has Rasterise fill it on
 * first use. For SVGs that tries the cache file before SDL_image and stores what it had to make.
 * The table follows the library's generation and drops its textures when that changes. NextFrame
 * has to run once per drawn frame, because the raster budget and the age of textures are counted
 * from it.
 */
#include "platform/render/sprite_textures.hpp"

#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "platform/render/texture_serial.hpp"
#include "platform/system/cache_file.hpp"
#include "platform/system/log.hpp"

namespace qw {

namespace {

std::filesystem::path& DiskCache() {
    static std::filesystem::path folder;
    return folder;
}

// What precedes the pixels in an entry's payload.
struct PixelsHead {
    // The struct is copied to and from the file as raw memory, 16 bytes, so its layout is part of
    // the entry format.
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint32_t format = 0;
    std::uint32_t reserved = 0;
};

// Every size of an entry is checked against what the caller asks for and the body before a byte is
// copied; anything else is a damaged entry, rasterised again.
SurfacePtr ReadPixels(const std::filesystem::path& file, std::uint64_t key, int w, int h) {
    // Bounding the sides first keeps the size computed below to about 16 MB of pixels at most.
    if (w < 1 || h < 1 || w > SpriteTextures::kMaxSide || h > SpriteTextures::kMaxSide) return nullptr;
    std::string why;
    const auto payload = CacheFile::Read(file, key, &why);
    auto damaged = [&](const std::string& reason) -> SurfacePtr {
        Debug::Log("sprite cache: ignoring the damaged entry " + file.filename().string() + " (" + reason +
                   "); rasterising it again");
        return nullptr;
    };
    // No payload and no reason means there is simply no entry, which is not logged.
    if (!payload) return why.empty() ? nullptr : damaged(why);
    PixelsHead head;
    const std::size_t row = static_cast<std::size_t>(w) * 4;
    // For 160 x 192 this is 16 + 640 * 192 = 122896 bytes.
    if (payload->size() != sizeof head + row * static_cast<std::size_t>(h)) return damaged("another size");
    std::memcpy(&head, payload->data(), sizeof head);
    // The length alone cannot tell 100 x 200 from 200 x 100, so the sides are compared as well.
    if (head.width != static_cast<std::uint32_t>(w) || head.height != static_cast<std::uint32_t>(h) ||
        head.reserved != 0)
        return damaged("another size");
    if (SDL_ISPIXELFORMAT_FOURCC(head.format) || SDL_BYTESPERPIXEL(head.format) != 4)
        return damaged("not 32-bit pixels");
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, head.format));
    if (!surface || surface->format->BytesPerPixel != 4 || surface->pitch < static_cast<int>(row) ||
        SDL_MUSTLOCK(surface.get()))
        return damaged("not 32-bit pixels");
    const unsigned char* from = payload->data() + sizeof head;
    auto* to = static_cast<unsigned char*>(surface->pixels);
    // Copied row by row, because the surface's pitch may be wider than the packed rows of the
    // entry.
    for (int y = 0; y < h; ++y)
        std::memcpy(to + y * surface->pitch, from + row * static_cast<std::size_t>(y), row);
    return surface;
}

#if SDL_IMAGE_VERSION_ATLEAST(2, 6, 0)
constexpr const char* kExtension = ".pixels";

// Hashes the version and size first and carries that into the hash of the file's bytes, so a
// change in any of them leads to another key.
std::uint64_t PixelsKey(const SpriteInfo& sprite, int w, int h) {
    SDL_version v{};
    SDL_IMAGE_VERSION(&v);
    const std::string size = "svg " + std::to_string(v.major) + "." + std::to_string(v.minor) + "." +
                             std::to_string(v.patch) + " " + std::to_string(w) + "x" + std::to_string(h);
    return CacheFile::Hash(CacheFile::Hash(CacheFile::kHashStart, size), sprite.bytes);
}

void WritePixels(const std::filesystem::path& file, std::uint64_t key, const SDL_Surface& surface,
                 const std::string& name) {
    // ReadPixels takes only 32-bit surfaces that need no lock, so others are not stored.
    if (surface.format->BytesPerPixel != 4 || SDL_MUSTLOCK(&surface)) return;
    const std::size_t row = static_cast<std::size_t>(surface.w) * 4;
    const PixelsHead head{static_cast<std::uint32_t>(surface.w), static_cast<std::uint32_t>(surface.h),
                          surface.format->format, 0};
    std::vector<unsigned char> payload(sizeof head + row * static_cast<std::size_t>(surface.h));
    std::memcpy(payload.data(), &head, sizeof head);
    const auto* from = static_cast<const unsigned char*>(surface.pixels);
    for (int y = 0; y < surface.h; ++y)
        std::memcpy(payload.data() + sizeof head + row * static_cast<std::size_t>(y),
                    from + y * surface.pitch, row);
    // Entries under the same name are cleared away only once the new one has been written.
    if (CacheFile::Write(file, key, payload)) CacheFile::RemoveOthers(file, name, kExtension);
}

#endif

}  // namespace

// One folder shared by all SpriteTextures; it applies from the next rasterisation on.
void SpriteTextures::SetDiskCache(std::filesystem::path folder) {
    DiskCache() = std::move(folder);
}

SurfacePtr SpriteTextures::ReadCachedPixels(const std::filesystem::path& file, std::uint64_t key, int w,
                                            int h) {
    return ReadPixels(file, key, w, h);
}

#if SDL_IMAGE_VERSION_ATLEAST(2, 6, 0)
SurfacePtr SpriteTextures::RasteriseSvg(const SpriteInfo& sprite, int level, int w, int h,
                                        bool useDiskCache) {
    auto rasterise = [&] {
        SDL_RWops* rw = SDL_RWFromConstMem(sprite.bytes.data(), static_cast<int>(sprite.bytes.size()));
        SurfacePtr surface(rw ? IMG_LoadSizedSVG_RW(rw, w, h) : nullptr);
        // IMG_LoadSizedSVG_RW leaves the stream open, unlike IMG_Load_RW with its 1, so it is
        // closed here.
        if (rw) SDL_RWclose(rw);
        return surface;
    };
    if (!useDiskCache || DiskCache().empty()) return rasterise();
    // One entry per sprite and size step; a changed file has another key and replaces it.
    const std::string name = sprite.name + "_" + std::to_string(level - kMinLevel);
    const std::uint64_t key = PixelsKey(sprite, w, h);
    const std::filesystem::path file = DiskCache() / CacheFile::EntryName(name, key, kExtension);
    if (SurfacePtr kept = ReadPixels(file, key, w, h)) return kept;
    SurfacePtr surface = rasterise();
    if (surface) WritePixels(file, key, *surface, name);
    return surface;
}
#endif

int SpriteTextures::LevelFor(float scale) {
    // Written as a negation so that NaN ends here too.
    if (!(scale > 0)) return kMinLevel;
    // A hair of slack so that exactly the natural size stays at level 0.
    const int level = static_cast<int>(std::ceil(std::log2(scale) * 2.0f - 1e-3f));
    return std::clamp(level, kMinLevel, kMaxLevel);
}

float SpriteTextures::ScaleOf(int level) {
    return std::exp2(static_cast<float>(level) * 0.5f);
}

void SpriteTextures::Clear() {
    slots_.clear();
}

void SpriteTextures::ReleaseUnusedSince(std::uint64_t frame) {
    // Failed entries hold no texture and are passed over, so their failure stays remembered.
    for (Levels& levels : slots_)
        for (Entry& e : levels)
            if (e.texture && e.lastUsed < frame) e = Entry{};
}

void SpriteTextures::MakeRoom() {
    // Slots of another generation may stand for other sprites, so the old textures cannot be kept.
    if (generation_ != SpriteLibrary::generation()) {
        slots_.clear();
        generation_ = SpriteLibrary::generation();
    }
    if (slots_.size() < SpriteLibrary::size()) slots_.resize(SpriteLibrary::size());
}

SpriteTextures::Texture SpriteTextures::Get(const SpriteInfo& sprite, float pixelsWide, float pixelsHigh) {
    if (!sprite.valid || sprite.slot == UINT32_MAX) return {};
    if (generation_ != SpriteLibrary::generation() || sprite.slot >= slots_.size()) MakeRoom();
    // The side that needs more decides: 160 x 192 shown at 80 x 192 needs max(0.5, 1) = 1.
    // Mirrored sprites come with negative sizes, hence fabs.
    const float need = std::max(std::fabs(pixelsWide) / static_cast<float>(sprite.width),
                                std::fabs(pixelsHigh) / static_cast<float>(sprite.height));
    // Bitmaps have one size only.
    const int level = sprite.svg ? LevelFor(need) : 0;
    Entry& e = slots_[sprite.slot][static_cast<std::size_t>(level - kMinLevel)];
    if (!e.texture && !e.failed) {
        // Tested before the work and not during it, so one slow sprite can overrun the budget. The
        // first sprite needed in a frame still gets made, since NextFrame sets the time spent back
        // to zero.
        if (rasterBudget_ > 0 && rasterisingSpent_ >= rasterBudget_) {
            leftOut_ = true;
            return {};
        }
        const auto started = std::chrono::steady_clock::now();
        e = Rasterise(sprite, level);
        rasterisingSpent_ +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    }
    e.lastUsed = frame_;
    return {e.texture.get(), e.width, e.height, e.serial};
}

SpriteTextures::Entry SpriteTextures::Rasterise(const SpriteInfo& sprite, int level) {
    Entry e;
    float scale = ScaleOf(level);
    const float longest = static_cast<float>(std::max(sprite.width, sprite.height));
    // A 1600 x 800 sprite at level 2 would be 3200 wide, so the scale drops to 2048 / 1600 = 1.28
    // and the result is 2048 x 1024.
    if (longest * scale > kMaxSide) scale = kMaxSide / longest;
    // At 1/32 an 8 pixel side rounds to 0, so each side is held at 1 or more.
    const int w = std::max(1, static_cast<int>(std::lround(static_cast<float>(sprite.width) * scale)));
    const int h = std::max(1, static_cast<int>(std::lround(static_cast<float>(sprite.height) * scale)));
    SurfacePtr surface;
#if SDL_IMAGE_VERSION_ATLEAST(2, 6, 0)
    if (sprite.svg) {
        surface = RasteriseSvg(sprite, level, w, h, useDiskCache_);
    } else
#endif
    {
        // Older SDL_image rasterises SVG at its natural size only; drawing then scales it.
        SDL_RWops* rw = SDL_RWFromConstMem(sprite.bytes.data(), static_cast<int>(sprite.bytes.size()));
        if (rw) surface.reset(IMG_Load_RW(rw, 1));
    }
    // Counts pixels taken from the disk cache and failed attempts as well.
    ++rasterisations_;
    if (surface) e.texture.reset(SDL_CreateTextureFromSurface(renderer_, surface.get()));
    if (!e.texture) {
        // Stops Get from trying, and logging, again in later frames.
        e.failed = true;
        Debug::LogError("sprite " + sprite.name + " (" + sprite.file.string() +
                        "): cannot be drawn: " + SDL_GetError());
        return e;
    }
    SDL_SetTextureBlendMode(e.texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(e.texture.get(), SDL_ScaleModeLinear);
    // Taken from the surface, because the plain loader ignores w and h.
    e.width = surface->w;
    e.height = surface->h;
    // StretchCache makes no copy for serial 0, the value an unfilled entry has.
    e.serial = NewTextureSerial();
    return e;
}

}  // namespace qw
