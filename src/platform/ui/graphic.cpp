/*
 * Runs alpha fades and combines a graphic's colour with its tint and visibility. CrossFadeAlpha
 * records a fade and Update advances it, writing color.a, so alpha set elsewhere is overwritten
 * while a fade runs.
 */
#include "platform/ui/graphic.hpp"

#include <algorithm>

#include "platform/core/component_registration.hpp"
#include "platform/core/time.hpp"

namespace qw {

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    if (duration <= 0) {
        color.a = alpha;
        // A fade left running would overwrite this alpha at the next Update.
        fade_.running = false;
        return;
    }
    fade_ = {color.a, alpha, 0, duration, ignoreTimeScale, true};
}

Color Graphic::drawColor() const {
    if (!shown_) return Color::clear();
    return {color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a};
}

void Graphic::Update() {
    if (!fade_.running) return;
    fade_.elapsed += fade_.realTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    // The cap stops a long frame from overshooting. Fading 1 to 0 over 0.5 s, 0.2 s elapsed gives
    // t = 0.4 and alpha 0.6.
    const float t = std::min(1.0f, fade_.elapsed / fade_.duration);
    color.a = fade_.from + (fade_.to - fade_.from) * t;
    if (t >= 1) fade_.running = false;
}

}  // namespace qw

QW_COMPONENT(qw::Graphic) {
    type.QW_FIELD(color).QW_FIELD(raycastTarget);
}
