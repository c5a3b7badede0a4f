/*
 * Eases x and y together towards the target scale, starting from the width found in Start.
 */
#include "presentation/scr_scaleRing.hpp"

#include "platform/core/component_registration.hpp"
#include "platform/core/time.hpp"

QW_COMPONENT(scr_scaleRing) {
    type.QW_FIELD(targetScale).QW_FIELD(speed);
}

void scr_scaleRing::Start() {
    currentScale = transform().localScale().x;
}

void scr_scaleRing::Update() {
    const qw::Vector3 s = transform().localScale();
    // A ring well past its target is left as it is.
    if (!(s.x < targetScale + 0.1f)) return;
    // Adds a share of the remaining gap: scale 0.5, target 1, speed 2 and a 0.02 s frame add 0.02.
    currentScale += qw::Time::deltaTime() * speed * (targetScale - s.x);
    transform().SetLocalScale({currentScale, currentScale, s.z});
}

void scr_scaleRing::OnDisable() {
    transform().SetLocalScale({currentScale, currentScale, 1});
}
