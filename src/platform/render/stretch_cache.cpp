#include "platform/render/stretch_cache.hpp"

namespace qw {

namespace {

bool SameRect(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

}  // namespace

bool StretchCache::Key::operator==(const Key& o) const {
    return serial == o.serial && dstW == o.dstW && dstH == o.dstH && SameRect(src, o.src) &&
           SameRect(kept, o.kept);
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
    const bool whole = static_cast<long long>(dst.w) * dst.h <= 2ll * frameArea;
    const SDL_Rect kept = whole ? SDL_Rect{0, 0, dst.w, dst.h}
                                : SDL_Rect{visible.x - dst.x, visible.y - dst.y, visible.w, visible.h};
    const Key key{serial, src, dst.w, dst.h, kept};
    const SDL_Rect at{dst.x + kept.x, dst.y + kept.y, kept.w, kept.h};
    for (std::size_t i = 0; i < used_; ++i)
        if (entries_[i].key == key) {
            entries_[i].lastUsed = frame_;
            return {entries_[i].texture.get(), at};
        }
    if (used_ == entries_.size()) return {};
    TexturePtr texture = Stretch(source, key);
    if (!texture) return {};
    Entry& e = entries_[used_++];
    e.key = key;
    e.texture = std::move(texture);
    e.lastUsed = frame_;
    return {e.texture.get(), at};
}

TexturePtr StretchCache::Stretch(SDL_Texture* source, const Key& key) {
    Uint32 format = 0;
    if (SDL_QueryTexture(source, &format, nullptr, nullptr, nullptr) != 0) return nullptr;
    TexturePtr out(SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, key.kept.w, key.kept.h));
    if (!out) return nullptr;
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    if (SDL_SetRenderTarget(renderer_, out.get()) != 0) return nullptr;
    // The plain stretch, as SDL makes it before blending; tint and fade apply when it is drawn.
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_GetTextureColorMod(source, &r, &g, &b);
    SDL_GetTextureAlphaMod(source, &a);
    SDL_GetTextureBlendMode(source, &blend);
    SDL_SetTextureColorMod(source, 255, 255, 255);
    SDL_SetTextureAlphaMod(source, 255);
    SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
    const SDL_Rect at{-key.kept.x, -key.kept.y, key.dstW, key.dstH};
    const bool drawn = SDL_RenderCopy(renderer_, source, &key.src, &at) == 0;
    SDL_SetTextureColorMod(source, r, g, b);
    SDL_SetTextureAlphaMod(source, a);
    SDL_SetTextureBlendMode(source, blend);
    SDL_SetRenderTarget(renderer_, previous);
    if (!drawn) return nullptr;
    SDL_SetTextureBlendMode(out.get(), blend);
    ++stretches_;
    return out;
}

void StretchCache::Release(std::size_t i) {
    entries_[i].texture.reset();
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
