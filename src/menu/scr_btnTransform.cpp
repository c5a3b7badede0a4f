#include "menu/scr_btnTransform.hpp"

#include <cmath>

#include "platform/core/component_registration.hpp"
#include "platform/core/time.hpp"
#include "platform/core/transform.hpp"
#include "platform/engine/engine.hpp"
#include "shared/motion_preference.hpp"

qw::Transform* scr_btnTransform::Target() const {
    if (!parentScale) return &transform();
    qw::GameObject* parent = gameObject().parent();
    return parent ? &parent->transform() : nullptr;
}

void scr_btnTransform::Awake() {
    if (qw::Transform* target = Target()) originalScale = target->localScale();
}

void scr_btnTransform::ScaleOn() {
    // From the creation scale each time, so a second press does not grow it further.
    if (qw::Transform* target = Target())
        target->SetLocalScale({originalScale.x * 1.25f, originalScale.y * 1.25f, 1.0f});
}

void scr_btnTransform::ScaleOff() {
    if (qw::Transform* target = Target()) target->SetLocalScale(originalScale);
}

void scr_btnTransform::RotateOn() {
    toggleFlag = true;
}

void scr_btnTransform::RotateOff() {
    toggleFlag = false;
}

void scr_btnTransform::FixedUpdate() {
    if (!toggleFlag || MotionPreference::reduced) return;
    qw::Transform* target = Target();
    if (!target) return;
    // The quaternion's z is a small number, not an angle: the cosine does the swinging and the
    // button hovers about upright.
    const float z = target->localRotation().z;
    const float degrees = z + 5.0f * std::cos(10.0f * qw::Time::time());
    target->SetLocalRotation(qw::Quaternion::AngleZ(degrees));
}

void scr_btnTransform::GoToScene(const std::string& lvlName) {
    qw::SceneManager::LoadScene(lvlName);
}

QW_COMPONENT(scr_btnTransform) {
    type.QW_FIELD(toggleFlag)
        .QW_FIELD(parentScale)
        .QW_FIELD(originalScale)
        .QW_METHOD(ScaleOn)
        .QW_METHOD(ScaleOff)
        .QW_METHOD(RotateOn)
        .QW_METHOD(RotateOff)
        .QW_METHOD(GoToScene);
}
