#include "run/scr_touchArea.hpp"

#include "platform/core/registry.hpp"
#include "platform/input/input.hpp"
#include "platform/ui/selectable.hpp"

void scr_touchArea::Register() {
    qw::Registry::Type<scr_touchArea>("scr_touchArea")
        .Field("side", &scr_touchArea::side)
        .Field("onPress", &scr_touchArea::onPress)
        .Field("onRelease", &scr_touchArea::onRelease);
}

void scr_touchArea::Update() {
    using qw::Input;
    using qw::KeyCode;
    const qw::Selectable* widget = GetComponent<qw::Selectable>();
    const bool key = side < 0 ? Input::GetKey(KeyCode::LeftArrow) || Input::GetKey(KeyCode::A)
                              : Input::GetKey(KeyCode::RightArrow) || Input::GetKey(KeyCode::D);
    const bool now = key || (widget && widget->pressed());
    if (now == held_) return;
    held_ = now;
    if (now)
        onPress.Invoke();
    else
        onRelease.Invoke();
}
