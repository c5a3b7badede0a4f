#include "platform/render/sprite_textures.hpp"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "platform/render/texture_serial.hpp"
#include "platform/system/log.hpp"

namespace qw {

int SpriteTextures::LevelFor(float scale) {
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
    for (Levels& levels : slots_)
        for (Entry& e : levels)
            if (e.texture && e.lastUsed < frame) e = Entry{};
}

void SpriteTextures::MakeRoom() {
    if (generation_ != SpriteLibrary::generation()) {
        slots_.clear();
        generation_ = SpriteLibrary::generation();
    }
    if (slots_.size() < SpriteLibrary::size()) slots_.resize(SpriteLibrary::size());
}

SpriteTextures::Texture SpriteTextures::Get(const SpriteInfo& sprite, float pixelsWide, float pixelsHigh) {
    if (!sprite.valid || sprite.slot == UINT32_MAX) return {};
    if (generation_ != SpriteLibrary::generation() || sprite.slot >= slots_.size()) MakeRoom();
    const float need = std::max(std::fabs(pixelsWide) / static_cast<float>(sprite.width),
                                std::fabs(pixelsHigh) / static_cast<float>(sprite.height));
    // Bitmaps have one size only.
    const int level = sprite.svg ? LevelFor(need) : 0;
    Entry& e = slots_[sprite.slot][static_cast<std::size_t>(level - kMinLevel)];
    if (!e.texture && !e.failed) e = Rasterise(sprite, level);
    e.lastUsed = frame_;
    return {e.texture.get(), e.width, e.height, e.serial};
}

SpriteTextures::Entry SpriteTextures::Rasterise(const SpriteInfo& sprite, int level) {
    Entry e;
    float scale = ScaleOf(level);
    const float longest = static_cast<float>(std::max(sprite.width, sprite.height));
    if (longest * scale > kMaxSide) scale = kMaxSide / longest;
    const int w = std::max(1, static_cast<int>(std::lround(static_cast<float>(sprite.width) * scale)));
    const int h = std::max(1, static_cast<int>(std::lround(static_cast<float>(sprite.height) * scale)));
    SDL_RWops* rw = SDL_RWFromConstMem(sprite.bytes.data(), static_cast<int>(sprite.bytes.size()));
    SurfacePtr surface;
#if SDL_IMAGE_VERSION_ATLEAST(2, 6, 0)
    if (rw) surface.reset(sprite.svg ? IMG_LoadSizedSVG_RW(rw, w, h) : IMG_Load_RW(rw, 0));
#else
    // Older SDL_image rasterises SVG at its natural size only; drawing then scales it.
    if (rw) surface.reset(IMG_Load_RW(rw, 0));
#endif
    if (rw) SDL_RWclose(rw);
    ++rasterisations_;
    if (surface) e.texture.reset(SDL_CreateTextureFromSurface(renderer_, surface.get()));
    if (!e.texture) {
        e.failed = true;
        Debug::LogError("sprite " + sprite.name + " (" + sprite.file.string() +
                        "): cannot be drawn: " + SDL_GetError());
        return e;
    }
    SDL_SetTextureBlendMode(e.texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(e.texture.get(), SDL_ScaleModeLinear);
    e.width = surface->w;
    e.height = surface->h;
    e.serial = NewTextureSerial();
    return e;
}

}  // namespace qw
