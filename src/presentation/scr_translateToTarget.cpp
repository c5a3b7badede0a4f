/*
 * Covers a share of the remaining way each frame, in parent space or world space as localTransform
 * says, and returns to the recorded start when disabled.
 */
#include "presentation/scr_translateToTarget.hpp"

#include "platform/core/component_registration.hpp"
#include "platform/core/time.hpp"

QW_COMPONENT(scr_translateToTarget) {
    type.QW_FIELD(destination).QW_FIELD(speed).QW_FIELD(localTransform);
}

void scr_translateToTarget::OnEnable() {
    originalPosition = transform().position();
}

void scr_translateToTarget::Update() {
    // Clamped so that a long frame lands on the destination and not past it: speed 5 and 0.3 s
    // give 1.5, held at 1.
    const float t = qw::Mathf::Clamp01(qw::Time::deltaTime() * speed);
    qw::Transform& me = transform();
    if (localTransform)
        me.SetLocalPosition(me.localPosition() + (destination - me.localPosition()) * t);
    else
        me.SetPosition(me.position() + (destination - me.position()) * t);
}

void scr_translateToTarget::OnDisable() {
    // The start is kept in world space, also for a local motion.
    transform().SetPosition(originalPosition);
}
