/*
 * Raises the alpha of one drawable on its object to 1 at each enabling and leaves the other color
 * channels alone.
 */
#include "presentation/scr_resetAlpha.hpp"

#include "platform/core/component_registration.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/render/text_mesh.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "presentation/drawables.hpp"

QW_COMPONENT(scr_resetAlpha) {}

void scr_resetAlpha::OnEnable() {
    const presentation::Drawables d = presentation::FindDrawables(gameObject());
    // The first match wins, so the order counts. A renderer found together with a world label is
    // passed over, which lets the last branch reach the label's own color.
    if (qw::Image* image = d.image.get())
        image->color.a = 1;
    else if (qw::Renderer* r = d.renderer.get(); r && !d.worldLabel.get())
        r->material.color.a = 1;
    else if (qw::SpriteRenderer* sprite = d.sprite.get())
        sprite->material.color.a = 1;
    else if (qw::Text* text = d.text.get())
        text->color.a = 1;
    else if (qw::TextMesh* label = d.worldLabel.get())
        label->color.a = 1;
}
