/*
 * Moves an animator through its state graph and writes the current state's look to the shown
 * object. Step advances the clock, fires the events it passed, tries the transitions and then
 * applies frame, scale and rotation, in that order. Parameter values sit in values_ at the same
 * index as in the controller's list, with bools and triggers held as 0 or 1. Those indexes and
 * state_ belong to the graph in bound_, so the setters, Play and Step call Sync first, while the
 * const readers compare bound_ instead.
 */
#include "platform/effects/animator.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/component_registration.hpp"
#include "platform/core/transform.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/system/log.hpp"

namespace qw {

namespace {
// Passes of one looping event a single step may fire at most.
constexpr int kMaxEventPasses = 8;

const char* TypeName(AnimatorParameterType t) {
    switch (t) {
        case AnimatorParameterType::Float:
            return "float";
        case AnimatorParameterType::Bool:
            return "bool";
        case AnimatorParameterType::Trigger:
            return "trigger";
    }
    return "?";
}
}  // namespace

void Animator::Awake() {
    Reset();
}

void Animator::OnEnable() {
    if (needsReset_) Reset();
    // Shows the state at once, so the object does not keep an old sprite until its first Step.
    Apply();
}

void Animator::OnDisable() {
    if (!keepStateOnDisable) needsReset_ = true;
}

void Animator::Reset() {
    needsReset_ = false;
    // Recorded even when the controller is null or has no states, so Sync does not reset again on
    // each call. state_ then stays -1, which makes Step and Apply do nothing.
    bound_ = controller.get();
    valueCount_ = 0;
    state_ = -1;
    if (!controller || controller->states.empty()) return;
    for (const auto& p : controller->parameters)
        if (valueCount_ < values_.size()) values_[valueCount_++] = p.defaultValue;
    const int last = static_cast<int>(controller->states.size()) - 1;
    Enter(std::clamp(controller->defaultState, 0, last));
}

void Animator::Sync() {
    if (controller.get() != bound_) Reset();
}

void Animator::Enter(int state) {
    state_ = state;
    stateTime_ = 0;
    // Makes Apply write the sprite again. Without it, going from frame 0 of one state to frame 0
    // of another would leave the old sprite in place.
    shownFrame_ = -1;
}

int Animator::Slot(std::string_view name, AnimatorParameterType type, bool orTrigger) const {
    // The const readers cannot Sync, so after another controller is assigned they log an error and
    // give 0 or false until it has been bound.
    if (controller && controller.get() == bound_) {
        const int i = controller->FindParameter(name);
        if (i >= 0) {
            const auto t = controller->parameters[static_cast<std::size_t>(i)].type;
            if ((t == type || (orTrigger && t == AnimatorParameterType::Trigger)) &&
                static_cast<std::size_t>(i) < valueCount_)
                return i;
        }
    }
    Debug::LogError("Animator on " + gameObject().Path() + ": no " + TypeName(type) + " parameter \"" +
                    std::string(name) + "\"");
    return -1;
}

void Animator::SetFloat(std::string_view name, float value) {
    // Must come before the write: a reset for a newly assigned controller would otherwise happen
    // later and wipe the value.
    Sync();
    if (int i = Slot(name, AnimatorParameterType::Float, false); i >= 0)
        values_[static_cast<std::size_t>(i)] = value;
}

void Animator::SetBool(std::string_view name, bool value) {
    Sync();
    if (int i = Slot(name, AnimatorParameterType::Bool, false); i >= 0)
        values_[static_cast<std::size_t>(i)] = value ? 1.0f : 0.0f;
}

void Animator::SetTrigger(std::string_view name) {
    Sync();
    if (int i = Slot(name, AnimatorParameterType::Trigger, false); i >= 0)
        values_[static_cast<std::size_t>(i)] = 1;
}

void Animator::ResetTrigger(std::string_view name) {
    Sync();
    if (int i = Slot(name, AnimatorParameterType::Trigger, false); i >= 0)
        values_[static_cast<std::size_t>(i)] = 0;
}

float Animator::GetFloat(std::string_view name) const {
    const int i = Slot(name, AnimatorParameterType::Float, false);
    return i >= 0 ? values_[static_cast<std::size_t>(i)] : 0.0f;
}

bool Animator::GetBool(std::string_view name) const {
    const int i = Slot(name, AnimatorParameterType::Bool, true);
    return i >= 0 && values_[static_cast<std::size_t>(i)] != 0;
}

void Animator::Play(std::string_view state) {
    Sync();
    const int i = controller ? controller->FindState(state) : -1;
    if (i < 0) {
        Debug::LogError("Animator on " + gameObject().Path() + ": no state \"" + std::string(state) + "\"");
        return;
    }
    Enter(i);
    Apply();
}

const AnimatorState* Animator::Current() const {
    if (state_ < 0 || !controller || controller.get() != bound_) return nullptr;
    return &controller->states[static_cast<std::size_t>(state_)];
}

bool Animator::IsInState(std::string_view state) const {
    const AnimatorState* s = Current();
    return s && s->name == state;
}

std::string_view Animator::stateName() const {
    const AnimatorState* s = Current();
    return s ? std::string_view(s->name) : std::string_view();
}

float Animator::normalizedTime() const {
    const AnimatorState* s = Current();
    if (!s) return 0;
    // A state without length has no passes to count: it reads 0 on entry and 1 once its clock is
    // above zero.
    return s->length > 0 ? stateTime_ / s->length : (stateTime_ > 0 ? 1.0f : 0.0f);
}

void Animator::Step(float dt) {
    if (dt <= 0) return;  // a stopped clock freezes the graph too
    Sync();
    if (state_ < 0) return;
    // Held for the step: an event handler may hand this animator another controller.
    const AnimatorControllerPtr graph = controller;
    const AnimatorState& s = graph->states[static_cast<std::size_t>(state_)];
    const float before = stateTime_;
    stateTime_ += dt * speed * s.speed;
    FireEvents(before);
    // A handler may have called Play or swapped the controller, and then the old time in before
    // says nothing about the new state. The controllers are compared first because state_ may by
    // now index another graph.
    if (controller != graph || state_ < 0 || &graph->states[static_cast<std::size_t>(state_)] != &s)
        return;  // an event moved on
    TryTransitions(before);
    Apply();
}

void Animator::FireEvents(float before) {
    const AnimatorState& s = controller->states[static_cast<std::size_t>(state_)];
    if (s.events.empty() || stateTime_ <= before) return;
    const int state = state_;
    const float now = stateTime_;
    // An event at time e fires when [before, now) holds e, or e plus whole passes on a loop.
    for (const AnimationEvent& e : s.events) {
        float at = e.time;
        // Jumps over whole passes already played. With length 1, an event at 0.25 and a step from
        // 2.5 to 3.5, ceil(2.25) is 3, so at becomes 3.25 and the event fires.
        if (s.loop && s.length > 0 && before > at) at += std::ceil((before - at) / s.length) * s.length;
        // Passes beyond the cap are dropped, not made up later, since the next step starts from
        // the new time.
        for (int pass = 0; at < now && pass < kMaxEventPasses; ++pass) {
            // On a state that does not loop, at is still the event's own time, so this keeps an
            // event from an earlier step from firing again.
            if (at >= before) SendMessage(gameObject(), e.method);
            if (state_ != state || !s.loop || s.length <= 0) break;
            at += s.length;
        }
        if (state_ != state) return;
    }
}

bool Animator::Holds(const AnimatorTransition& t, float before) const {
    if (t.exitTime) {
        const AnimatorState& s = controller->states[static_cast<std::size_t>(state_)];
        // A state without length has no share to wait for, so its exit time is ignored and the
        // conditions decide alone.
        if (s.length > 0) {
            const float e = *t.exitTime;
            const float was = before / s.length, now = stateTime_ / s.length;
            // On a loop an exit time below 1 holds just in the step that crosses it. With e 0.75,
            // going from 0.7 to 0.8 passes gives floor(0.05) = 0 against floor(-0.05) = -1, so it
            // is reached; the next crossing is at 1.75. Conditions must therefore hold in that
            // same step. Otherwise it stays reached once passed.
            const bool reached = s.loop && e < 1 ? std::floor(now - e) > std::floor(was - e) : now >= e;
            if (!reached) return false;
        }
    }
    for (const AnimatorCondition& c : t.conditions) {
        const float v = values_[static_cast<std::size_t>(c.parameter)];
        switch (c.mode) {
            case AnimatorConditionMode::Greater:
                // Both comparisons are strict: a value equal to the threshold meets neither.
                if (!(v > c.threshold)) return false;
                break;
            case AnimatorConditionMode::Less:
                if (!(v < c.threshold)) return false;
                break;
            case AnimatorConditionMode::True:
                if (v == 0) return false;
                break;
            case AnimatorConditionMode::False:
                if (v != 0) return false;
                break;
        }
    }
    return true;
}

bool Animator::TryTransitions(float before) {
    const AnimatorTransition* chosen = nullptr;
    for (int pass = 0; pass < 2 && !chosen; ++pass)
        for (const AnimatorTransition& t : controller->transitions) {
            const bool fromAny = t.from == AnimatorTransition::kAnyState;
            if (pass == 0 ? !fromAny : t.from != state_) continue;
            // Without this, a condition that stays true, such as a bool, would restart the state
            // on each step and hold it at its beginning.
            if (fromAny && t.to == state_ && !t.toSelf) continue;
            if (Holds(t, before)) {
                chosen = &t;
                break;
            }
        }
    if (!chosen) return false;
    // Clears the triggers of the chosen transition alone; those tested by rejected ones stay set.
    for (const AnimatorCondition& c : chosen->conditions)
        if (controller->parameters[static_cast<std::size_t>(c.parameter)].type ==
            AnimatorParameterType::Trigger)
            values_[static_cast<std::size_t>(c.parameter)] = 0;
    // The new state starts at 0; time played beyond the exit point is not carried over.
    Enter(chosen->to);
    return true;
}

GameObject* Animator::Shown() const {
    // An unset target means this object. A target that was set but resolves to null is passed on
    // as null, and Apply then writes nothing instead of falling back to this object.
    if (!target.handle()) return &gameObject();
    return target.get();
}

void Animator::Apply() {
    const AnimatorState* current = Current();
    GameObject* shown = Shown();
    if (!current || !shown) return;
    const AnimatorState& s = *current;
    float t = stateTime_;
    if (s.length > 0) t = s.loop ? std::fmod(t, s.length) : std::min(t, s.length);
    if (!s.frames.empty()) {
        const auto count = static_cast<int>(s.frames.size());
        int frame = static_cast<int>(std::floor(t * s.frameRate));
        // Still needed after t was wrapped or clamped, since a curve or event can make the pass
        // longer than the frames. Four frames at 4 per second under a 2 second curve give index 5
        // at t = 1.25: a loop shows frame 1, otherwise the last frame, 3, is held.
        frame = s.loop ? frame % count : std::min(frame, count - 1);
        if (frame != shownFrame_)
            if (auto* r = shown->GetComponent<SpriteRenderer>()) {
                r->sprite = s.frames[static_cast<std::size_t>(frame)];
                // Set just when a renderer was found, so a missing one is looked for again at the
                // next Apply.
                shownFrame_ = frame;
            }
    }
    Transform& tr = shown->transform();
    if (s.scaleX || s.scaleY) {
        // Starts from the present scale so that an axis without a curve, and z, keep their values.
        Vector3 scale = tr.localScale();
        if (s.scaleX) scale.x = s.scaleX->Evaluate(t);
        if (s.scaleY) scale.y = s.scaleY->Evaluate(t);
        tr.SetLocalScale(scale);
    }
    if (s.rotation) tr.SetLocalRotation(Quaternion::AngleZ(s.rotation->Evaluate(t)));
}

}  // namespace qw

QW_COMPONENT(qw::Animator) {
    type.QW_FIELD(controller).QW_FIELD(speed).QW_FIELD(target).QW_FIELD(keepStateOnDisable);
}
