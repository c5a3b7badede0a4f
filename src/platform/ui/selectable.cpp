#include "platform/ui/selectable.hpp"

#include "platform/core/registry.hpp"
#include "platform/ui/image.hpp"

namespace qw {

Image* Selectable::image() const {
    return dynamic_cast<Image*>(targetGraphic.get());
}

Color Selectable::currentTint() const {
    if (!interactable) return disabledColor;
    return pressed_ ? pressedColor : normalColor;
}

void Selectable::ShowState() const {
    if (Graphic* g = targetGraphic.get()) g->SetTint(isActiveAndEnabled() ? currentTint() : Color::white());
}

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::Register() {
    Registry::Type<Selectable>("Selectable")
        .Field("interactable", &Selectable::interactable)
        .Field("targetGraphic", &Selectable::targetGraphic)
        .Field("normalColor", &Selectable::normalColor)
        .Field("pressedColor", &Selectable::pressedColor)
        .Field("disabledColor", &Selectable::disabledColor);
}

}  // namespace qw
