#include "platform/ui/button.hpp"

#include "platform/core/registry.hpp"

namespace qw {

void Button::Click() {
    if (!IsInteractable()) return;
    onClick.Invoke();
}

void Button::Register() {
    Registry::Type<Button>("Button")
        .Base<Selectable>()
        .Field("onClick", &Button::onClick)
        .Method("Click", &Button::Click);
}

}  // namespace qw
