/*
 * Carries out a component's enable switch and its timed calls by passing them to the world and its
 * scheduler. Starting work needs an owner that is active in the hierarchy, and is otherwise
 * silently ignored; cancelling needs only an owner.
 */
#include "platform/core/component.hpp"

#include <stdexcept>
#include <string>

#include "platform/core/registry.hpp"
#include "platform/core/routine.hpp"
#include "platform/core/time.hpp"
#include "platform/core/world.hpp"

namespace qw {

std::string_view Component::typeName() const {
    return type_ ? std::string_view(type_->name) : "Component";
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // The flag is already stored, but the world is told only for an active object that is not a
    // template.
    if (!owner_ || owner_->isTemplate() || !owner_->activeInHierarchy()) return;
    World& w = owner_->world();
    if (enabled)
        w.EnableComponent(*this);
    else
        w.DisableComponent(*this);
}

namespace {
// Never returns null: an unregistered type, an unknown name or a method with arguments throws.
const MethodInfo* LookUp(const Component& c, std::string_view method) {
    const TypeInfo* t = c.typeInfo();
    const MethodInfo* m = t ? t->method(method) : nullptr;
    if (!m || m->arity != 0) {
        std::string line = "Invoke: ";
        line += c.typeName();
        line += " has no method \"";
        line += method;
        line += "\" without arguments";
        // A misspelt name is a programming error the tests must catch, not a silent no-op.
        throw std::logic_error(line);
    }
    return m;
}
}  // namespace

void Component::Invoke(std::string_view method, float delay) {
    if (!owner_ || !owner_->activeInHierarchy()) return;
    // The scheduler takes an absolute time: at time 10, a delay of 2 gives 12. The -1 interval
    // marks a single call.
    if (const MethodInfo* m = LookUp(*this, method))
        owner_->world().scheduler().Invoke(*this, *m, Time::timeAsDouble() + delay, -1);
}

void Component::InvokeRepeating(std::string_view method, float first, float interval) {
    if (!owner_ || !owner_->activeInHierarchy()) return;
    // A negative interval becomes 0, so it cannot be mistaken for the single call's -1.
    if (const MethodInfo* m = LookUp(*this, method))
        owner_->world().scheduler().Invoke(*this, *m, Time::timeAsDouble() + first,
                                           interval < 0 ? 0 : interval);
}

void Component::CancelInvoke() {
    if (owner_) owner_->world().scheduler().Cancel(handle_);
}

void Component::CancelInvoke(std::string_view method) {
    if (owner_) owner_->world().scheduler().Cancel(handle_, method);
}

bool Component::IsInvoking(std::string_view method) const {
    return owner_ && owner_->world().scheduler().IsInvoking(handle_, method);
}

void Component::StartRoutine(Routine routine) {
    // The routine is owned by this parameter, so an ignored one is destroyed on return.
    if (!owner_ || !owner_->activeInHierarchy()) return;
    owner_->world().scheduler().Start(*this, std::move(routine));
}

void Component::StopAllRoutines() {
    if (owner_) owner_->world().scheduler().StopRoutines(handle_);
}

}  // namespace qw
