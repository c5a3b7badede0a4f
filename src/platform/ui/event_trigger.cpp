/*
 * Registers the trigger's event field; the press handling is inline in the header.
 */
#include "platform/ui/event_trigger.hpp"

#include "platform/core/component_registration.hpp"

namespace qw {}  // namespace qw

QW_COMPONENT(qw::EventTrigger) {
    type.QW_FIELD(onPointerDown);
}
