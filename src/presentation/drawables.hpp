#pragma once
// The drawables the fading helpers look for on their own object. A world label is itself a
// renderer; the helpers that skip renderers beside a world label check `worldLabel` for that.
namespace qw {
class GameObject;
class Image;
class Renderer;
class SpriteRenderer;
class Text;
class TextMesh;
}  // namespace qw

namespace presentation {

struct Drawables {
    qw::Image* image = nullptr;
    qw::Renderer* renderer = nullptr;
    qw::SpriteRenderer* sprite = nullptr;
    qw::Text* text = nullptr;
    qw::TextMesh* worldLabel = nullptr;
};

Drawables FindDrawables(const qw::GameObject& object);

}  // namespace presentation
