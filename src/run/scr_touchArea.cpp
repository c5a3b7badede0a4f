/*
 * Turns the state of a steering widget and its keyboard keys into single press and release events,
 * by comparing each frame with the one before.
 */
#include "run/scr_touchArea.hpp"

#include "platform/core/component_registration.hpp"
#include "platform/input/input.hpp"
#include "platform/ui/selectable.hpp"

QW_COMPONENT(scr_touchArea) {
    type.QW_FIELD(side).QW_FIELD(onPress).QW_FIELD(onRelease);
}

void scr_touchArea::Update() {
    using qw::Input;
    using qw::KeyCode;
    qw::Selectable* widget = GetComponent<qw::Selectable>();
    const bool key = side < 0 ? Input::GetKey(KeyCode::LeftArrow) || Input::GetKey(KeyCode::A)
                              : Input::GetKey(KeyCode::RightArrow) || Input::GetKey(KeyCode::D);
    // The arrow on screen shows the key's press as it shows a finger's.
    if (widget) widget->SetHeldByKey(key);
    // Key and pointer count as one press, so onRelease runs only after both have let go.
    const bool now = key || (widget && widget->pressed());
    if (now == held_) return;
    held_ = now;
    if (now)
        onPress.Invoke();
    else
        onRelease.Invoke();
}
