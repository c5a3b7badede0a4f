/*
 * A component that exercises delayed calls, routines, template copies and contact hooks, leaving
 * counts and log lines as evidence. Start sets off whichever of the first three its fields ask
 * for; the later callbacks each raise a counter that Register exposes as a field.
 */
#include "platform/diagnostics/host_probe.hpp"

#include "platform/core/registry.hpp"
#include "platform/core/world.hpp"
#include "platform/system/log.hpp"

namespace qw {

void HostProbe::Register() {
    Registry::Type<HostProbe>("HostProbe")
        .Field("label", &HostProbe::label)
        .Field("invokeDelay", &HostProbe::invokeDelay)
        .Field("routineStep", &HostProbe::routineStep)
        .Field("routineSteps", &HostProbe::routineSteps)
        .Field("copyTemplate", &HostProbe::copyTemplate)
        .Field("copyAt", &HostProbe::copyAt)
        .Field("logContacts", &HostProbe::logContacts)
        .Field("contacts", &HostProbe::contacts)
        .Field("triggers", &HostProbe::triggers)
        .Field("delayedCalls", &HostProbe::delayedCalls)
        .Field("routineTicks", &HostProbe::routineTicks)
        .Method("Delayed", &HostProbe::Delayed);
}

void HostProbe::Note(const std::string& what) const {
    Debug::Log("probe " + label + ": " + what);
}

void HostProbe::Start() {
    // A negative delay turns this off, while 0 still schedules it. The string has to match the
    // method name given in Register.
    if (invokeDelay >= 0) Invoke("Delayed", invokeDelay);
    if (routineStep >= 0) StartRoutine(Tick());
    if (GameObject* t = copyTemplate.get()) {
        GameObject& copy = Instantiate(*t, copyAt, Quaternion::identity());
        Note("copied " + t->name + " to " + copy.Path());
    }
}

void HostProbe::Delayed() {
    ++delayedCalls;
    Note("delayed call");
}

Routine HostProbe::Tick() {
    // The wait comes before the count: 3 steps of 0.5 tick no earlier than 0.5, 1.0 and 1.5
    // seconds in. With routineSteps at 0 or less it ends without a tick.
    for (int i = 0; i < routineSteps; ++i) {
        co_await WaitForSeconds(routineStep);
        ++routineTicks;
        Note("routine step " + std::to_string(routineTicks));
    }
}

void HostProbe::OnCollisionEnter2D(GameObject& other) {
    // Counted even when logContacts is off, which silences only the log line.
    ++contacts;
    if (logContacts) Note("contact with " + other.name);
}

void HostProbe::OnTriggerEnter2D(GameObject& other) {
    ++triggers;
    if (logContacts) Note("trigger with " + other.name);
}

}  // namespace qw
