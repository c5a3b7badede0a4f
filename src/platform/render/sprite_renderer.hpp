#pragma once
#include "platform/render/renderer.hpp"
#include "platform/render/sprite_library.hpp"

namespace qw {

// Draws one sprite at its object's place: the sprite's pivot on the object's position, turned
// and scaled with it (a negative scale mirrors it), tinted by `color` times the material colour.
class SpriteRenderer : public Renderer {
  public:
    SpriteRef sprite;
    Color color = Color::white();
    bool flipX = false;
    bool flipY = false;

    bool GetBounds(Rect& out) const override;
    void Draw(RenderContext& context, const Camera& camera) override;

    // The sprite's size in world units before the object's scale; zero without a sprite.
    Vector2 spriteSize() const;

  private:
    bool warned_ = false;
};

}  // namespace qw
