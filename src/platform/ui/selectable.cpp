/*
 * Works out a widget's tint from its flags and puts it on the target graphic, and keeps handles to
 * the extra objects that count as part of the widget.
 */
#include "platform/ui/selectable.hpp"

#include "platform/core/component_registration.hpp"
#include "platform/core/game_object.hpp"
#include "platform/ui/image.hpp"

namespace qw {

Image* Selectable::image() const {
    return dynamic_cast<Image*>(targetGraphic.get());
}

Color Selectable::currentTint() const {
    if (!interactable) return disabledColor;
    return pressed_ || heldByKey_ ? pressedColor : normalColor;
}

void Selectable::ShowState() const {
    // White takes the tint off again, so a widget switched off while pressed does not stay dark.
    if (Graphic* g = targetGraphic.get()) g->SetTint(isActiveAndEnabled() ? currentTint() : Color::white());
}

void Selectable::CoverWith(const GameObject& object) {
    if (Covers(object)) return;
    if (coverCount_ < kMaxCover) cover_[static_cast<std::size_t>(coverCount_++)] = object.handle();
}

bool Selectable::Covers(const GameObject& object) const {
    // Climbs from the object to its root, so a label two levels below a covered plate matches on
    // the third step.
    for (const GameObject* o = &object; o; o = o->parent())
        for (int i = 0; i < coverCount_; ++i)
            if (cover_[static_cast<std::size_t>(i)] == o->handle()) return true;
    return false;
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
