/*
 * Passes a click on to onClick only while the button is interactable, and registers both names.
 */
#include "platform/ui/button.hpp"

#include "platform/core/component_registration.hpp"

namespace qw {

void Button::Click() {
    if (!IsInteractable()) return;
    onClick.Invoke();
}

}  // namespace qw

QW_COMPONENT(qw::Button, qw::Selectable) {
    type.QW_FIELD(onClick).QW_METHOD(Click);
}
