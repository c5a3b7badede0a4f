#pragma once
#include <SDL.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/font_library.hpp"
#include "platform/render/rich_text.hpp"
#include "platform/render/sdl_handles.hpp"
#include "platform/render/text_style.hpp"

namespace qw {

// Rasterised labels for one SDL renderer, keyed by text, font, size, colour and layout, so a
// label that does not change is drawn from its texture and costs no rasterisation. Alpha is not
// part of the key: fading a label only changes how its texture is blended.
class TextCache {
  public:
    static constexpr std::size_t kCapacity = 512;
    static constexpr int kMaxPixelSize = 512;

    // Labels not drawn for this many frames let their textures go: a label that counts up would
    // otherwise keep a picture of every value it showed.
    static constexpr std::uint64_t kIdleFrames = 90;

    explicit TextCache(SDL_Renderer* renderer);

    struct Texture {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        std::uint64_t serial = 0;
    };
    // The label's texture (white-on-clear glyphs in their colours), made on a miss. An empty text
    // gives a null texture of zero size.
    Texture Get(const TextStyle& style, std::string_view text);
    // The size the label takes, in pixels, without drawing it (and without caching a texture).
    Texture Measure(const TextStyle& style, std::string_view text);

    std::uint64_t rasterisations() const { return rasterisations_; }
    std::uint64_t hits() const { return hits_; }
    std::size_t size() const { return used_; }
    void Clear();
    // Marks the start of a frame: labels idle too long are dropped.
    void NextFrame();

    FontLibrary& fonts() { return fonts_; }

  private:
    struct KeyView {
        std::string_view text;
        std::string_view font;
        int size = 0;
        std::uint32_t rgb = 0;
        std::uint32_t layout = 0;
    };
    // A slot of the pool. Slots and their key strings are made once, so a label that changes
    // every frame (a score, a countdown) reuses them instead of allocating.
    struct Entry {
        bool used = false;
        std::size_t hash = 0;
        std::string text;
        std::string font;
        int size = 0;
        std::uint32_t rgb = 0;
        std::uint32_t layout = 0;
        TexturePtr texture;
        int width = 0;
        int height = 0;
        std::uint64_t serial = 0;
        std::uint64_t lastUsed = 0;
        bool Matches(std::size_t h, const KeyView& k) const;
    };
    // One piece of a laid-out label: a run (or part of one) at a place in the texture.
    struct Piece {
        TTF_Font* font = nullptr;
        std::string_view text;
        SDL_Color color{};
        int x = 0;
        int y = 0;
        int width = 0;
    };
    struct Line {
        std::size_t firstPiece = 0;
        int width = 0;
        int ascent = 0;
        int height = 0;
    };

    static KeyView MakeKey(const TextStyle& style, std::string_view text);
    static std::size_t Hash(const KeyView& k);

    SDL_Renderer* renderer_;
    FontLibrary fonts_;
    std::vector<Entry> entries_;  // kCapacity slots
    std::size_t used_ = 0;
    std::uint64_t frame_ = 0;
    std::uint64_t rasterisations_ = 0;
    std::uint64_t hits_ = 0;
    // Scratch space kept between misses.
    std::vector<TextRun> runs_;
    std::vector<Piece> pieces_;
    std::vector<Line> lines_;
    std::string scratch_;

    // Lays the label out into pieces_; returns its size.
    Texture Layout(const TextStyle& style, std::string_view text);
    SurfacePtr Compose(int width, int height);
    Entry* Find(const KeyView& key);
    Entry& FreeSlot();
    void Release(Entry& e);
};

}  // namespace qw
