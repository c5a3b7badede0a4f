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
}

void scr_alphaFade::Update() {
    if (!(qw::Time::time() > startTime + delay)) return;
    const presentation::Drawables d = presentation::FindDrawables(gameObject());
    // Not clamped: a fade that runs on keeps pushing the alpha past its end.
    const float step = speed * qw::Time::deltaTime();
    if (d.image)
        d.image->CrossFadeAlpha(speed < 0 ? 0.0f : 1.0f, std::fabs(speed), true);
    else if (d.renderer && !d.worldLabel)
        d.renderer->material.color.a += step;
    else if (d.sprite)
        d.sprite->material.color.a += step;
    else if (d.text)
        d.text->color.a += step;
    else if (d.worldLabel)
        d.worldLabel->color.a += step;
}
