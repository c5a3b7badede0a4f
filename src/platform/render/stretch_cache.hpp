#pragma once
#include <SDL.h>

#include <cstdint>
#include <vector>

#include "platform/render/sdl_handles.hpp"

namespace qw {

// Stretched copies of textures as the software renderer would make them, kept while they are
// drawn the same way. SDL's software renderer stretches a blended texture into a scratch surface
// on every copy (allocate, clear, filter, blend); a background or a panel drawn at the same size
// frame after frame then costs only the blend. (A copy reaching past the frame's edge is worse
// there: SDL stretches the whole picture into a scratch surface first.) A copy is the whole
// stretched picture, so one that moves still hits, unless it is much larger than the frame: then
// only the source pixels that cover the part inside the clip are stretched, and kept. A copy not drawn in the
// previous frame is let go; one drawn then but not now lends its texture to the next new copy that fits, so a
// picture that moves or zooms every frame restretches into the same pixels instead of allocating (and
// clearing) a new surface each time.
class StretchCache {
  public:
    // Copies showing fewer pixels than this are stretched by SDL as before: cheap, and particles
    // that change size every frame would only churn the cache.
    static constexpr int kMinPixels = 64 * 64;
    static constexpr std::size_t kCapacity = 48;

    explicit StretchCache(SDL_Renderer* renderer);

    struct Copy {
        SDL_Texture* texture = nullptr;  // null: draw the source as usual
        SDL_Rect src{};                  // the part of it to draw
        SDL_Rect dst{};                  // where it goes, unscaled
    };
    // `source` (identified by `serial`, never reused) drawn from `src` to `dst` inside `clip`.
    // `frameArea` is the pixels of the whole frame, for the size of copies worth keeping whole.
    Copy Get(SDL_Texture* source, std::uint64_t serial, const SDL_Rect& src, const SDL_Rect& dst,
             const SDL_Rect& clip, int frameArea);
    void NextFrame();

    bool enabled() const { return enabled_; }
    std::size_t size() const { return used_; }
    std::uint64_t stretches() const { return stretches_; }

  private:
    struct Key {
        std::uint64_t serial = 0;
        SDL_Rect src{};
        int dstW = 0, dstH = 0;
        SDL_Rect kept{};  // the part of the stretched picture kept, from its top left
        SDL_Rect from{};  // the source pixels it is stretched from
        bool operator==(const Key& o) const;
    };
    struct Entry {
        Key key;
        TexturePtr texture;
        Uint32 format = 0;
        int width = 0;  // of the texture, at least the kept part's
        int height = 0;
        std::uint64_t lastUsed = 0;
    };
    SDL_Renderer* renderer_;
    bool enabled_ = false;
    std::vector<Entry> entries_;  // kCapacity slots, the live ones first
    std::size_t used_ = 0;
    std::uint64_t frame_ = 0;
    std::uint64_t stretches_ = 0;

    // A slot for a new copy: one whose texture is free and big enough, else an empty one.
    Entry* Room(std::uint64_t serial, Uint32 format, int width, int height);
    bool Stretch(SDL_Texture* source, Entry& into);
    static void Cover(const SDL_Rect& visible, const SDL_Rect& dst, Key& key);
    void Release(std::size_t i);
};

}  // namespace qw
