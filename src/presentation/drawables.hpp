#pragma once
// The drawables the fading helpers look for on their own object. A world label is itself a
// renderer; the helpers that skip renderers beside a world label check `worldLabel` for that.
#include "platform/core/ref.hpp"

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
    qw::Ref<qw::Image> image;
    qw::Ref<qw::Renderer> renderer;
    qw::Ref<qw::SpriteRenderer> sprite;
    qw::Ref<qw::Text> text;
    qw::Ref<qw::TextMesh> worldLabel;
};

Drawables FindDrawables(const qw::GameObject& object);

}  // namespace presentation
