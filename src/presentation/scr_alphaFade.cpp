/*
 * Changes the alpha of one drawable each frame once the delay has passed. Enabling restarts the
 * delay and repeats the component lookup.
 */
#include "presentation/scr_alphaFade.hpp"

#include <cmath>

#include "platform/core/component_registration.hpp"
#include "platform/core/time.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/render/text_mesh.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "presentation/drawables.hpp"

QW_COMPONENT(scr_alphaFade) {
    type.QW_FIELD(speed).QW_FIELD(delay);
}

void scr_alphaFade::OnEnable() {
    startTime = qw::Time::time();
    drawables = presentation::FindDrawables(gameObject());
}

void scr_alphaFade::Update() {
    if (!(qw::Time::time() > startTime + delay)) return;
    // The first match wins. An image gets a target alpha through its cross-fade call; the others
    // add the step directly, so speed -0.5 over a 0.02 second frame takes away 0.01. A world label
    // skips the renderer branch and has its text colour changed instead.
    const presentation::Drawables& d = drawables;
    // Not clamped: a fade that runs on keeps pushing the alpha past its end.
    const float step = speed * qw::Time::deltaTime();
    if (qw::Image* image = d.image.get())
        image->CrossFadeAlpha(speed < 0 ? 0.0f : 1.0f, std::fabs(speed), true);
    else if (qw::Renderer* r = d.renderer.get(); r && !d.worldLabel.get())
        r->material.color.a += step;
    else if (qw::SpriteRenderer* sprite = d.sprite.get())
        sprite->material.color.a += step;
    else if (qw::Text* text = d.text.get())
        text->color.a += step;
    else if (qw::TextMesh* label = d.worldLabel.get())
        label->color.a += step;
}
