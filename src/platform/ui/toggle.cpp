#include "platform/ui/toggle.hpp"

#include "platform/core/component_registration.hpp"

namespace qw {

void Toggle::SetIsOn(bool on) {
    if (on == isOn_) return;
    isOn_ = on;
    ShowGraphic();
    // Before it wakes the toggle is still being built: its state is data, not a change.
    if (awake_) onValueChanged.Invoke(isOn_);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    ShowGraphic();
}

void Toggle::PointerClick() {
    if (IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::ShowState() const {
    Selectable::ShowState();
    ShowGraphic();
}

void Toggle::Awake() {
    Selectable::Awake();
    awake_ = true;
    ShowGraphic();
}

void Toggle::ShowGraphic() const {
    if (Graphic* g = graphic.get()) g->SetShown(isOn_);
}

}  // namespace qw

QW_COMPONENT(qw::Toggle, qw::Selectable) {
    type.Property("isOn", &Self::isOn, &Self::SetIsOn)
        .QW_FIELD(graphic)
        .QW_FIELD(onValueChanged)
        .QW_METHOD(SetIsOn);
}
