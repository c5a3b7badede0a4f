#pragma once
#include <SDL.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/render/sdl_handles.hpp"
#include "platform/render/sprite_library.hpp"

namespace qw {

// Sprite textures for one SDL renderer. An SVG is rasterised at the size it is shown at, rounded
// up to the next half octave, so a sprite that grows or shrinks smoothly is rasterised a few
// times at most and then only drawn.
class SpriteTextures {
  public:
    static constexpr int kMinLevel = -10;  // 1/32 of the natural size
    static constexpr int kMaxLevel = 2;    // twice the natural size; larger is stretched
    static constexpr int kMaxSide = 2048;

    explicit SpriteTextures(SDL_Renderer* renderer) : renderer_(renderer) {}

    struct Texture {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        std::uint64_t serial = 0;
    };
    // A texture showing the sprite at about `pixels` wide (or high, whichever needs more); null
    // texture when the file cannot be rasterised.
    Texture Get(const SpriteInfo& sprite, float pixelsWide, float pixelsHigh);

    // The half-octave step for showing a sprite at `scale` times its natural size.
    static int LevelFor(float scale);
    static float ScaleOf(int level);

    // Room for every sprite the library knows, so that drawing one for the first time later
    // does not grow the table.
    void MakeRoom();

    std::uint64_t rasterisations() const { return rasterisations_; }
    void Clear();
    // Counts drawn frames, for telling which textures are still in use.
    void NextFrame() {
        ++frame_;
        rasterisingSpent_ = 0;
        leftOut_ = false;
    }
    // Seconds of rasterising a drawn frame may take (0, the default: no limit). Past it a sprite
    // without its texture yet is left out of the frame, which leftOut() then says.
    void SetRasterBudget(double seconds) { rasterBudget_ = seconds; }
    bool leftOut() const { return leftOut_; }
    std::uint64_t frame() const { return frame_; }
    // Lets go of every texture not drawn since that frame (the last scene's pictures).
    void ReleaseUnusedSince(std::uint64_t frame);
    // Whether rasterising goes through the disk cache (the default). Windowed play turns it off
    // after a scene's first frame: an entry read or written then is file work and allocations in
    // the middle of play, and the cache is there for the first frame.
    void UseDiskCache(bool use) { useDiskCache_ = use; }

    // Where rasterised SVGs are kept between launches (empty, the default: nowhere). An entry is
    // keyed by the file's bytes, the size and the rasteriser's version.
    static void SetDiskCache(std::filesystem::path folder);
    // The pixels of the cache entry at file for a w x h rasterisation under key, or null when there
    // is none or it is damaged (logged once per read); what the cache reads before rasterising.
    static SurfacePtr ReadCachedPixels(const std::filesystem::path& file, std::uint64_t key, int w, int h);

  private:
    static constexpr std::size_t kLevels = kMaxLevel - kMinLevel + 1;
    struct Entry {
        TexturePtr texture;
        int width = 0;
        int height = 0;
        std::uint64_t serial = 0;
        std::uint64_t lastUsed = 0;
        bool failed = false;
    };
    using Levels = std::array<Entry, kLevels>;
    SDL_Renderer* renderer_;
    std::vector<Levels> slots_;
    std::uint64_t generation_ = 0;
    std::uint64_t rasterisations_ = 0;
    std::uint64_t frame_ = 0;
    bool useDiskCache_ = true;
    double rasterBudget_ = 0;
    double rasterisingSpent_ = 0;
    bool leftOut_ = false;

    Entry Rasterise(const SpriteInfo& sprite, int level);
    static SurfacePtr RasteriseSvg(const SpriteInfo& sprite, int level, int w, int h, bool useDiskCache);
};

}  // namespace qw
