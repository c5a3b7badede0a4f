/*
 * Gathers an object's drawable components in a single lookup, so callers can keep the references.
 */
#include "presentation/drawables.hpp"

#include "platform/core/game_object.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/render/text_mesh.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"

namespace presentation {

Drawables FindDrawables(const qw::GameObject& object) {
    // Filled by position: the order must match the fields of Drawables.
    return {object.GetComponent<qw::Image>(), object.GetComponent<qw::Renderer>(),
            object.GetComponent<qw::SpriteRenderer>(), object.GetComponent<qw::Text>(),
            object.GetComponent<qw::TextMesh>()};
}

}  // namespace presentation
