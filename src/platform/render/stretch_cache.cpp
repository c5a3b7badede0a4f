#include "platform/render/stretch_cache.hpp"

#include <algorithm>
#include <cmath>

namespace qw {

namespace {

bool SameRect(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

}  // namespace

bool StretchCache::Key::operator==(const Key& o) const {
    return serial == o.serial && dstW == o.dstW && dstH == o.dstH && SameRect(src, o.src) &&
           SameRect(kept, o.kept) && SameRect(from, o.from);
}

StretchCache::StretchCache(SDL_Renderer* renderer) : renderer_(renderer), entries_(kCapacity) {
    SDL_RendererInfo info{};
    // Accelerated renderers stretch for free; copies would only cost memory there.
    enabled_ = renderer && SDL_GetRendererInfo(renderer, &info) == 0 &&
               (info.flags & SDL_RENDERER_SOFTWARE) && (info.flags & SDL_RENDERER_TARGETTEXTURE);
}

StretchCache::Copy StretchCache::Get(SDL_Texture* source, std::uint64_t serial, const SDL_Rect& src,
                                     const SDL_Rect& dst, const SDL_Rect& clip, int frameArea) {
    if (!enabled_ || !source || serial == 0 || (dst.w == src.w && dst.h == src.h)) return {};
    SDL_Rect visible;
    if (!SDL_IntersectRect(&dst, &clip, &visible)) return {};
    if (visible.w * visible.h < kMinPixels) return {};
    Key key{serial, src, dst.w, dst.h, {0, 0, dst.w, dst.h}, src};
    if (static_cast<long long>(dst.w) * dst.h > 2ll * frameArea) Cover(visible, dst, key);
    const SDL_Rect& kept = key.kept;
    const SDL_Rect at{dst.x + kept.x, dst.y + kept.y, kept.w, kept.h};
    const SDL_Rect part{0, 0, kept.w, kept.h};
    for (std::size_t i = 0; i < used_; ++i)
        if (entries_[i].key == key) {
            entries_[i].lastUsed = frame_;
            return {entries_[i].texture.get(), part, at};
        }
    Uint32 format = 0;
    if (SDL_QueryTexture(source, &format, nullptr, nullptr, nullptr) != 0) return {};
    Entry* e = Room(serial, format, kept.w, kept.h);
    if (!e) return {};
    e->key = key;
    e->lastUsed = frame_;
    if (!Stretch(source, *e)) {
        e->key = {};  // matches nothing; the slot goes at the next frame
        return {};
    }
    return {e->texture.get(), part, at};
}

void StretchCache::Cover(const SDL_Rect& visible, const SDL_Rect& dst, Key& key) {
    // Whole source pixels, so the piece is stretched on its own without SDL's scratch surface.
    const double sx = static_cast<double>(key.src.w) / dst.w, sy = static_cast<double>(key.src.h) / dst.h;
    auto span = [](int v0, int v1, double scale, int limit, int& f0, int& f1, int& k0, int& k1) {
        f0 = std::clamp(static_cast<int>(std::floor(v0 * scale)), 0, limit);
        f1 = std::clamp(static_cast<int>(std::ceil(v1 * scale)), f0, limit);
        k0 = static_cast<int>(std::lround(f0 / scale));
        k1 = static_cast<int>(std::lround(f1 / scale));
    };
    int fx0, fx1, fy0, fy1, kx0, kx1, ky0, ky1;
    const int vx = visible.x - dst.x, vy = visible.y - dst.y;
    span(vx, vx + visible.w, sx, key.src.w, fx0, fx1, kx0, kx1);
    span(vy, vy + visible.h, sy, key.src.h, fy0, fy1, ky0, ky1);
    key.kept = {kx0, ky0, kx1 - kx0, ky1 - ky0};
    key.from = {key.src.x + fx0, key.src.y + fy0, fx1 - fx0, fy1 - fy0};
}

StretchCache::Entry* StretchCache::Room(std::uint64_t serial, Uint32 format, int width, int height) {
    Entry* spare = nullptr;
    for (std::size_t i = 0; i < used_; ++i) {
        Entry& e = entries_[i];
        if (e.lastUsed == frame_ || e.format != format || e.width < width || e.height < height) continue;
        // The picture's own last copy first, else the snuggest fit, so a small copy does not
        // take the texture a large one needs.
        const bool own = e.key.serial == serial, spareOwn = spare && spare->key.serial == serial;
        if (!spare || (own && !spareOwn) ||
            (own == spareOwn && e.width * e.height < spare->width * spare->height))
            spare = &e;
    }
    if (spare) return spare;
    if (used_ == entries_.size()) return nullptr;
    // A little over, so a picture that grows as it zooms does not need a new texture each frame.
    const int w = (width + 15) / 16 * 16, h = (height + 15) / 16 * 16;
    TexturePtr texture(SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, w, h));
    if (!texture) return nullptr;
    Entry& e = entries_[used_++];
    e.texture = std::move(texture);
    e.format = format;
    e.width = w;
    e.height = h;
    return &e;
}

bool StretchCache::Stretch(SDL_Texture* source, Entry& into) {
    const Key& key = into.key;
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    if (SDL_SetRenderTarget(renderer_, into.texture.get()) != 0) return false;
    const SDL_Rect part{0, 0, key.kept.w, key.kept.h};
    SDL_RenderSetClipRect(renderer_, &part);
    // The plain stretch, as SDL makes it before blending; tint and fade apply when it is drawn.
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_GetTextureColorMod(source, &r, &g, &b);
    SDL_GetTextureAlphaMod(source, &a);
    SDL_GetTextureBlendMode(source, &blend);
    SDL_SetTextureColorMod(source, 255, 255, 255);
    SDL_SetTextureAlphaMod(source, 255);
    SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
    const bool drawn =
        key.kept.w > 0 && key.kept.h > 0 && SDL_RenderCopy(renderer_, source, &key.from, &part) == 0;
    SDL_SetTextureColorMod(source, r, g, b);
    SDL_SetTextureAlphaMod(source, a);
    SDL_SetTextureBlendMode(source, blend);
    SDL_SetRenderTarget(renderer_, previous);
    if (!drawn) return false;
    SDL_SetTextureBlendMode(into.texture.get(), blend);
    ++stretches_;
    return true;
}

void StretchCache::Release(std::size_t i) {
    entries_[i].texture.reset();
    entries_[i].key = {};
    entries_[i].width = entries_[i].height = 0;
    if (i + 1 != used_) std::swap(entries_[i], entries_[used_ - 1]);
    --used_;
}

void StretchCache::NextFrame() {
    // Whatever the last frame did not draw is at a size or place that has passed.
    for (std::size_t i = used_; i-- > 0;)
        if (entries_[i].lastUsed != frame_) Release(i);
    ++frame_;
}

}  // namespace qw
