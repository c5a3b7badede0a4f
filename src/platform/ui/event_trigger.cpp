#include "platform/ui/event_trigger.hpp"

#include "platform/core/registry.hpp"

namespace qw {

void EventTrigger::Register() {
    Registry::Type<EventTrigger>("EventTrigger").Field("onPointerDown", &EventTrigger::onPointerDown);
}

}  // namespace qw
