/*
 * Sets off a delayed call, a routine and a copy from Start, each only if its own field asks for
 * it, then counts and logs the calls that come back. The registration at the end lists settings
 * and counters alike.
 */
#include "platform/system/host_probe.hpp"

#include "platform/core/component_registration.hpp"
#include "platform/core/world.hpp"
#include "platform/system/log.hpp"

namespace qw {

void HostProbe::Note(const std::string& what) const {
    Debug::Log("probe " + label + ": " + what);
}

void HostProbe::Start() {
    // The method is named by text, so renaming Delayed means changing this string too. A delay of
    // 0 still counts as asked for.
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
    // Waits before each count, so nothing is logged at once; with routineSteps at 0 or below it
    // ends without a tick.
    for (int i = 0; i < routineSteps; ++i) {
        co_await WaitForSeconds(routineStep);
        ++routineTicks;
        Note("routine step " + std::to_string(routineTicks));
    }
}

// The counter rises even when logContacts is off, which silences just the log line.
void HostProbe::OnCollisionEnter2D(GameObject& other) {
    ++contacts;
    if (logContacts) Note("contact with " + other.name);
}

void HostProbe::OnTriggerEnter2D(GameObject& other) {
    ++triggers;
    if (logContacts) Note("trigger with " + other.name);
}

}  // namespace qw

QW_COMPONENT(qw::HostProbe) {
    type.QW_FIELD(label)
        .QW_FIELD(invokeDelay)
        .QW_FIELD(routineStep)
        .QW_FIELD(routineSteps)
        .QW_FIELD(copyTemplate)
        .QW_FIELD(copyAt)
        .QW_FIELD(logContacts)
        .QW_FIELD(contacts)
        .QW_FIELD(triggers)
        .QW_FIELD(delayedCalls)
        .QW_FIELD(routineTicks)
        .QW_METHOD(Delayed);
}
