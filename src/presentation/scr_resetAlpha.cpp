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
    if (d.image)
        d.image->color.a = 1;
    else if (d.renderer && !d.worldLabel)
        d.renderer->material.color.a = 1;
    else if (d.sprite)
        d.sprite->material.color.a = 1;
    else if (d.text)
        d.text->color.a = 1;
    else if (d.worldLabel)
        d.worldLabel->color.a = 1;
}
