#pragma once
#include <SDL.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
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

    explicit TextCache(SDL_Renderer* renderer) : renderer_(renderer) {}

    struct Texture {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
    };
    // The label's texture (white-on-clear glyphs in their colours), made on a miss. An empty text
    // gives a null texture of zero size.
    Texture Get(const TextStyle& style, std::string_view text);
    // The size the label takes, in pixels, without drawing it (and without caching a texture).
    Texture Measure(const TextStyle& style, std::string_view text);

    std::uint64_t rasterisations() const { return rasterisations_; }
    std::uint64_t hits() const { return hits_; }
    std::size_t size() const { return entries_.size(); }
    void Clear() { entries_.clear(); }
    // Marks the start of a frame, for dropping the labels used least recently.
    void NextFrame() { ++frame_; }

    FontLibrary& fonts() { return fonts_; }

  private:
    struct Key {
        std::string text;
        std::string font;
        int size = 0;
        std::uint32_t rgb = 0;
        std::uint32_t layout = 0;  // bold, rich, alignment, wrap width, line spacing
        bool operator==(const Key&) const = default;
    };
    struct KeyView {
        std::string_view text;
        std::string_view font;
        int size = 0;
        std::uint32_t rgb = 0;
        std::uint32_t layout = 0;
    };
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(const KeyView& k) const;
        std::size_t operator()(const Key& k) const { return (*this)(View(k)); }
    };
    struct Equal {
        using is_transparent = void;
        bool operator()(const KeyView& a, const KeyView& b) const;
        bool operator()(const Key& a, const Key& b) const { return a == b; }
        bool operator()(const KeyView& a, const Key& b) const { return (*this)(a, View(b)); }
        bool operator()(const Key& a, const KeyView& b) const { return (*this)(View(a), b); }
    };
    struct Entry {
        TexturePtr texture;
        int width = 0;
        int height = 0;
        std::uint64_t lastUsed = 0;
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

    static KeyView View(const Key& k) { return {k.text, k.font, k.size, k.rgb, k.layout}; }
    static KeyView MakeKey(const TextStyle& style, std::string_view text);

    SDL_Renderer* renderer_;
    FontLibrary fonts_;
    std::unordered_map<Key, Entry, Hash, Equal> entries_;
    std::uint64_t frame_ = 0;
    std::uint64_t rasterisations_ = 0;
    std::uint64_t hits_ = 0;
    // Scratch space kept between misses.
    std::vector<TextRun> runs_;
    std::vector<Piece> pieces_;
    std::string scratch_;

    // Lays the label out into pieces_; returns its size.
    Texture Layout(const TextStyle& style, std::string_view text);
    SurfacePtr Compose(int width, int height);
    void EvictOldest();
};

}  // namespace qw
