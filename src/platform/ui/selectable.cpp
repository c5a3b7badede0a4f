/*
 * Derives a widget's tint from its interactable and pressed state and passes it to the target
 * graphic, or white while the widget is not active and enabled.
 */
#include "platform/ui/selectable.hpp"

#include "platform/core/component_registration.hpp"
#include "platform/ui/image.hpp"

namespace qw {

Image* Selectable::image() const {
    return dynamic_cast<Image*>(targetGraphic.get());
}

Color Selectable::currentTint() const {
    // Tested before the press, so a widget made non-interactable while held shows the disabled
    // colour.
    if (!interactable) return disabledColor;
    return pressed_ ? pressedColor : normalColor;
}

void Selectable::ShowState() const {
    if (Graphic* g = targetGraphic.get()) g->SetTint(isActiveAndEnabled() ? currentTint() : Color::white());
}

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

}  // namespace qw

QW_COMPONENT(qw::Selectable) {
    type.QW_FIELD(interactable)
        .QW_FIELD(targetGraphic)
        .QW_FIELD(normalColor)
        .QW_FIELD(pressedColor)
        .QW_FIELD(disabledColor)
        .QW_METHOD(SetInteractable);
}
