/*
 * Runs delayed method calls and suspended routines against game time. Invoke and Start add
 * entries, and RunDue, given the current time, fires the due calls first and then resumes the due
 * routines. While it runs, cancelled calls are only marked and new routines go to a separate list,
 * so the lists it walks keep their indices. Components are held by handle and looked up at the
 * moment of the call.
 */
#include "platform/core/scheduler.hpp"

#include <algorithm>
#include <stdexcept>

#include "platform/core/component.hpp"
#include "platform/core/registry.hpp"
#include "platform/core/world.hpp"

namespace qw {

Scheduler::Scheduler() {
    calls_.reserve(512);
    routines_.reserve(256);
    startedDuringRun_.reserve(64);
}

Scheduler::~Scheduler() {
    Clear();
}

void Scheduler::Clear() {
    for (auto& r : routines_) Finish(r);
    for (auto& r : startedDuringRun_) Finish(r);
    routines_.clear();
    startedDuringRun_.clear();
    calls_.clear();
}

void Scheduler::Finish(RoutineSlot& s) {
    if (s.h) s.h.destroy();
    s.h = {};
}

// due is an absolute time. A positive interval repeats, 0 fires every frame and a negative one
// fires once. The rising seq keeps calls with equal due times in the order they were added. Only a
// pointer to m is kept, so it must outlive the entry.
void Scheduler::Invoke(Component& c, const MethodInfo& m, double due, double interval) {
    calls_.push_back({c.handle(), c.gameObject().handle().serial, &m, due, interval, ++seq_});
}

void Scheduler::Cancel(Handle component, std::string_view method) {
    // An empty method name cancels all calls of the component.
    for (auto& call : calls_)
        if (call.component == component && (method.empty() || call.method->name == method))
            call.method = nullptr;
    // During RunDue the marked entries stay until its own sweep, since erasing would shift the
    // entries it is indexing.
    if (!running_) std::erase_if(calls_, [](const Call& c) { return c.method == nullptr; });
}

void Scheduler::CancelObject(std::uint32_t objectSerial) {
    bool any = false;
    for (auto& call : calls_)
        if (call.objectSerial == objectSerial) {
            call.method = nullptr;
            any = true;
        }
    if (any && !running_) std::erase_if(calls_, [](const Call& c) { return c.method == nullptr; });
    for (auto* list : {&routines_, &startedDuringRun_})
        for (auto& r : *list)
            if (r.objectSerial == objectSerial) Stop(r);
}

void Scheduler::Stop(RoutineSlot& r) {
    // A frame may only be destroyed while suspended; the one running now ends after its step.
    if (r.h && r.h == runningNow_)
        r.cancelled = true;
    else
        Finish(r);
}

bool Scheduler::IsInvoking(Handle component, std::string_view method) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const Call& c) {
        return c.method && c.component == component && (method.empty() || c.method->name == method);
    });
}

void Scheduler::Start(Component& c, Routine r) {
    auto h = r.release();
    if (!h) return;
    // The object's serial is stored too, so CancelObject can match entries without resolving the
    // component.
    RoutineSlot slot{h, c.handle(), c.gameObject().handle().serial, false};
    // Runs to its first wait at once.
    auto outer = runningNow_;
    // Saved and restored because a routine may start another from inside its own step.
    runningNow_ = h;
    h.resume();
    runningNow_ = outer;
    if (h.promise().error) {
        // The exception is copied out first, because the promise holding it dies with the frame.
        auto err = h.promise().error;
        h.destroy();
        std::rethrow_exception(err);
    }
    // A routine that finished in its first step, or whose object is inactive by then, is not kept;
    // its first step has still run.
    if (h.done() || !c.gameObject().activeInHierarchy()) {
        h.destroy();
        return;
    }
    (running_ ? startedDuringRun_ : routines_).push_back(slot);
}

void Scheduler::StopRoutines(Handle component) {
    for (auto* list : {&routines_, &startedDuringRun_})
        for (auto& r : *list)
            if (r.component == component) Stop(r);
}

void Scheduler::RunDue(double now) {
    running_ = true;
    // Calls in the order they fall due; those scheduled while running wait for the next frame.
    const std::size_t n = calls_.size();
    // Each round picks the earliest due call among the first n, then looks again, so a repeating
    // call can fire several times in one frame. With due 1.0, interval 0.5 and now 2.0 it fires
    // for 1.0, 1.5 and 2.0, and is left due at 2.5.
    for (;;) {
        std::size_t best = n;
        for (std::size_t i = 0; i < n; ++i) {
            const Call& c = calls_[i];
            if (!c.method || c.due > now) continue;
            if (best == n || c.due < calls_[best].due ||
                (c.due == calls_[best].due && c.seq < calls_[best].seq))
                best = i;
        }
        if (best == n) break;
        Call& call = calls_[best];
        const MethodInfo* m = call.method;
        Component* target = World::current() ? World::current()->ResolveComponent(call.component) : nullptr;
        // The entry is updated before the call is made, because the handler may add calls and move
        // the vector's storage, leaving this reference dangling.
        if (call.interval > 0)
            call.due += call.interval;
        else if (call.interval == 0)
            call.due = now + 1e-9;  // every frame
        else
            call.method = nullptr;
        // On an inactive object the call is skipped, yet a repeating one keeps its schedule.
        if (target && target->gameObject().activeInHierarchy()) m->call(*target, Value{});
    }
    std::erase_if(calls_, [](const Call& c) { return c.method == nullptr; });

    for (std::size_t i = 0; i < routines_.size(); ++i) {
        // This reference survives the resume because Start adds to the other list while running_
        // is set.
        RoutineSlot& r = routines_[i];
        if (!r.h || r.h.promise().resumeAt > now) continue;
        runningNow_ = r.h;
        r.h.resume();
        runningNow_ = {};
        if (r.h.promise().error) {
            auto err = r.h.promise().error;
            Finish(r);
            running_ = false;
            std::rethrow_exception(err);
        }
        // cancelled is set by Stop when a routine stops itself; here it is suspended again and can
        // be destroyed.
        if (r.cancelled || r.h.done()) Finish(r);
    }
    std::erase_if(routines_, [](const RoutineSlot& r) { return !r.h; });
    // Joined only now, so a routine started in this pass gets its second step in a later one.
    for (auto& r : startedDuringRun_) routines_.push_back(r);
    startedDuringRun_.clear();
    running_ = false;
}

}  // namespace qw
