#pragma once
#include <SDL.h>

#include <string>
#include <string_view>

#include "platform/render/geometry.hpp"
#include "platform/render/slice_border.hpp"
#include "platform/render/sprite_library.hpp"
#include "platform/render/sprite_quad.hpp"
#include "platform/render/sprite_textures.hpp"
#include "platform/render/stretch_cache.hpp"
#include "platform/render/text_anchor.hpp"
#include "platform/render/text_cache.hpp"

namespace qw {

class Camera;

// Sees every text as it is drawn and may leave one out of the frame: how a check of contrast
// finds what is behind each text. The game sets none.
class TextWatch {
  public:
    virtual ~TextWatch() = default;
    // The text's source words, its style and its box on the screen; false leaves it undrawn.
    virtual bool Drawing(const TextStyle& style, std::string_view text, const Rect& box) = 0;
};

// What renderers, particles and interface widgets draw through. Every position here is in
// screen pixels from the bottom-left corner unless a camera is given.
class RenderContext {
  public:
    explicit RenderContext(SDL_Renderer* renderer);
    RenderContext(const RenderContext&) = delete;
    RenderContext& operator=(const RenderContext&) = delete;

    SDL_Renderer* sdl() const { return renderer_; }
    int width() const { return width_; }
    int height() const { return height_; }
    // The render system keeps this at the size of the frame being drawn.
    void SetSize(int width, int height);

    SpriteTextures& sprites() { return sprites_; }
    TextCache& text() { return text_; }
    StretchCache& stretches() { return stretch_; }

    void DrawSprite(const SpriteRef& sprite, const SpriteQuad& quad);
    void DrawSprite(const SpriteInfo& sprite, const SpriteQuad& quad);
    // A sprite whose corners keep their size while the middle stretches: `border` is the inset in
    // the sprite's own pixels, `borderScale` the screen pixels one of them takes.
    void DrawSliced(const SpriteRef& sprite, const Rect& screen, float border, float borderScale,
                    Color color);
    // The same with a different inset on each side.
    void DrawSliced(const SpriteRef& sprite, const Rect& screen, const SliceBorder& border, float borderScale,
                    Color color);
    void FillRect(const Rect& screen, Color color);
    // A sprite stretched over a screen rectangle, or fitted inside it keeping its shape.
    void DrawSpriteInRect(const SpriteRef& sprite, const Rect& screen, Color color,
                          bool preserveAspect = false);

    // A sprite at a world position, sized by the project's pixels per unit and the camera.
    void DrawSpriteWorld(const Camera& camera, const SpriteInfo& sprite, Vector3 position, float rotation,
                         Vector2 scale, Color color, Vector2 uvOffset = {});

    // Text goes through the active message catalogue on its way to the screen (unless its style
    // says it is translated already): the game keeps its source text, the player reads theirs.
    //
    // Text with its anchor point (fractions of the text box from the bottom left) at `at`, turned
    // counter-clockwise about it and drawn `scale` times the size it was rasterised at. Returns
    // the box drawn (unturned).
    Rect DrawText(const TextStyle& style, std::string_view text, Vector2 at, Vector2 anchor,
                  float rotation = 0, float scale = 1);
    // Text at `at` by its anchor, drawn smaller when it would be wider than `maxWidth`.
    Rect DrawFittedText(const TextStyle& style, std::string_view text, Vector2 at, Vector2 anchor,
                        float maxWidth);
    Vector2 MeasureText(const TextStyle& style, std::string_view text);
    // Text placed inside a screen rectangle: `anchor` picks the corner, edge or centre it keeps to.
    Rect DrawTextInRect(const TextStyle& style, std::string_view text, const Rect& screen, TextAnchor anchor);

    // Limits drawing to a screen rectangle (a camera's viewport); an empty one lifts the limit.
    void Clip(const Rect& screen);

    // Shows each text to the watch before drawing it; null for none.
    void Watch(TextWatch* watch) { watch_ = watch; }

  private:
    SDL_Renderer* renderer_;
    int width_ = 1;
    int height_ = 1;
    SpriteTextures sprites_;
    TextCache text_;
    StretchCache stretch_;
    SDL_Rect clip_{};         // in SDL's pixels; empty: the whole frame
    std::string translated_;  // room for a translation with numbers put in, kept between frames
    TextWatch* watch_ = nullptr;

    std::string_view Shown(const TextStyle& style, std::string_view text);

    void Blit(SDL_Texture* texture, std::uint64_t serial, const SDL_Rect& src, const SDL_FRect& dst,
              float angle, SDL_FPoint centre, SDL_RendererFlip flip);
};

}  // namespace qw
