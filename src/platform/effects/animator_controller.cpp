/*
 * Turns the JSON form of an animator graph into the index-based structure that animators play, and
 * back again. The reader relies on CheckAnimatorController having accepted the JSON, since it
 * stores looked-up indexes without testing them for -1. Parameters and states are read before the
 * default state and the transitions, which look names up in them. The dump turns the indexes back
 * into names, in a form the reader takes again.
 */
#include "platform/effects/animator_controller.hpp"

#include <algorithm>

namespace qw {

namespace {

// Takes the longest of frames, curves and events: 6 frames at 12 per second last 0.5 seconds, a
// curve of 0.8 raises that to 0.8 and an event at 1.0 to 1.0. Counting the events keeps one that
// lies after the last frame within the pass. The frame rate must be above 0 when there are frames,
// as it divides.
float StateLength(const AnimatorState& s) {
    float length = s.frames.empty() ? 0.0f : static_cast<float>(s.frames.size()) / s.frameRate;
    for (const auto* c : {&s.scaleX, &s.scaleY, &s.rotation})
        if (*c) length = std::max(length, (*c)->length());
    for (const auto& e : s.events) length = std::max(length, e.time);
    return length;
}

}  // namespace

// Scans in order and returns the first match. An animator uses the same index for its own value
// slot, so the list must not be reordered after reading.
int AnimatorController::FindParameter(std::string_view name) const {
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindState(std::string_view name) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

AnimatorControllerPtr ReadAnimatorController(const json& j) {
    auto c = std::make_shared<AnimatorController>();
    const LoadContext none;
    if (j.contains("parameters"))
        for (auto it = j["parameters"].begin(); it != j["parameters"].end(); ++it) {
            AnimatorParameter p;
            p.name = it.key();
            // The JSON type of the default picks the parameter's type: 0 makes a float, false a
            // bool. What is left can just be the word "trigger" in checked input, and it keeps the
            // default 0, so it starts unset.
            if (it->is_number()) {
                p.type = AnimatorParameterType::Float;
                p.defaultValue = it->get<float>();
            } else if (it->is_boolean()) {
                p.type = AnimatorParameterType::Bool;
                p.defaultValue = it->get<bool>() ? 1.0f : 0.0f;
            } else {
                p.type = AnimatorParameterType::Trigger;
            }
            c->parameters.push_back(std::move(p));
        }
    for (const json& s : j["states"]) {
        AnimatorState st;
        st.name = s["name"].get<std::string>();
        if (s.contains("frames")) FieldTraits<std::vector<SpriteRef>>::assign(st.frames, s["frames"], none);
        // A missing key keeps the value the struct starts with: 12 frames per second, looping,
        // speed 1.
        st.frameRate = s.value("frameRate", st.frameRate);
        st.loop = s.value("loop", st.loop);
        st.speed = s.value("speed", st.speed);
        auto curve = [&](const char* key, std::optional<Curve>& out) {
            if (!s.contains(key)) return;
            // Filled just when the key is present, because an empty optional is what tells Apply
            // to leave that part of the transform alone.
            out.emplace();
            FieldTraits<Curve>::assign(*out, s[key], none);
        };
        curve("scaleX", st.scaleX);
        curve("scaleY", st.scaleY);
        curve("rotation", st.rotation);
        if (s.contains("events"))
            for (const json& e : s["events"]) st.events.push_back({e["time"].get<float>(), e["method"]});
        // An animator fires events in list order, so sorting gives time order for a step within
        // one pass. Events with equal times may end up in either order.
        std::sort(st.events.begin(), st.events.end(),
                  [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
        // Must follow the frames, frame rate, curves and events, all of which it measures.
        st.length = StateLength(st);
        c->states.push_back(std::move(st));
    }
    // Without the key the index stays 0, the first state.
    if (j.contains("defaultState")) c->defaultState = c->FindState(j["defaultState"].get<std::string>());
    if (j.contains("transitions"))
        for (const json& t : j["transitions"]) {
            AnimatorTransition tr;
            // A state name that was not found would give -1, the same value as kAnyState, and the
            // transition would quietly apply from everywhere; checked input rules this out.
            tr.from = t["from"] == kAnyStateName ? AnimatorTransition::kAnyState
                                                 : c->FindState(t["from"].get<std::string>());
            tr.to = c->FindState(t["to"].get<std::string>());
            if (t.contains("exitTime")) tr.exitTime = t["exitTime"].get<float>();
            tr.toSelf = t.value("toSelf", false);
            if (t.contains("conditions"))
                for (const json& cj : t["conditions"]) {
                    AnimatorCondition cond;
                    cond.parameter = c->FindParameter(cj["parameter"].get<std::string>());
                    if (cj.contains("greater")) {
                        cond.mode = AnimatorConditionMode::Greater;
                        cond.threshold = cj["greater"].get<float>();
                    } else if (cj.contains("less")) {
                        cond.mode = AnimatorConditionMode::Less;
                        cond.threshold = cj["less"].get<float>();
                    } else {
                        // A trigger's condition carries no comparison, so it arrives here without
                        // "is" and becomes True, as does a bool condition that leaves "is" out.
                        cond.mode =
                            cj.value("is", true) ? AnimatorConditionMode::True : AnimatorConditionMode::False;
                    }
                    tr.conditions.push_back(cond);
                }
            c->transitions.push_back(std::move(tr));
        }
    return c;
}

json DumpAnimatorController(const AnimatorController& c) {
    json j = json::object();
    json params = json::object();
    for (const auto& p : c.parameters) {
        switch (p.type) {
            case AnimatorParameterType::Float:
                params[p.name] = p.defaultValue;
                break;
            case AnimatorParameterType::Bool:
                // Written as a JSON bool, not as 0 or 1, which would read back as a float.
                params[p.name] = p.defaultValue != 0;
                break;
            case AnimatorParameterType::Trigger:
                params[p.name] = "trigger";
                break;
        }
    }
    j["parameters"] = params;
    // Indexes directly, so the controller must have at least one state and a valid default.
    j["defaultState"] = c.states[static_cast<std::size_t>(c.defaultState)].name;
    json states = json::array();
    for (const auto& s : c.states) {
        // The length is left out, as the reader works it out again from the parts.
        json sj = {{"name", s.name},
                   {"frames", FieldTraits<std::vector<SpriteRef>>::dump(s.frames)},
                   {"frameRate", s.frameRate},
                   {"loop", s.loop},
                   {"speed", s.speed}};
        if (s.scaleX) sj["scaleX"] = FieldTraits<Curve>::dump(*s.scaleX);
        if (s.scaleY) sj["scaleY"] = FieldTraits<Curve>::dump(*s.scaleY);
        if (s.rotation) sj["rotation"] = FieldTraits<Curve>::dump(*s.rotation);
        if (!s.events.empty()) {
            json ev = json::array();
            for (const auto& e : s.events) ev.push_back({{"time", e.time}, {"method", e.method}});
            sj["events"] = ev;
        }
        states.push_back(sj);
    }
    j["states"] = states;
    json transitions = json::array();
    // Kept in list order, since that order decides which transition wins when several hold.
    for (const auto& t : c.transitions) {
        json tj = {{"from", t.from == AnimatorTransition::kAnyState
                                ? std::string(kAnyStateName)
                                : c.states[static_cast<std::size_t>(t.from)].name},
                   {"to", c.states[static_cast<std::size_t>(t.to)].name}};
        if (t.exitTime) tj["exitTime"] = *t.exitTime;
        if (t.toSelf) tj["toSelf"] = true;
        json conds = json::array();
        for (const auto& cond : t.conditions) {
            json cj = {{"parameter", c.parameters[static_cast<std::size_t>(cond.parameter)].name}};
            switch (cond.mode) {
                case AnimatorConditionMode::Greater:
                    cj["greater"] = cond.threshold;
                    break;
                case AnimatorConditionMode::Less:
                    cj["less"] = cond.threshold;
                    break;
                case AnimatorConditionMode::True:
                    // Only a bool gets "is": true. The check refuses a comparison on a trigger, so
                    // writing it there would make the dump unreadable.
                    if (c.parameters[static_cast<std::size_t>(cond.parameter)].type ==
                        AnimatorParameterType::Bool)
                        cj["is"] = true;
                    break;
                case AnimatorConditionMode::False:
                    cj["is"] = false;
                    break;
            }
            conds.push_back(cj);
        }
        if (!conds.empty()) tj["conditions"] = conds;
        transitions.push_back(tj);
    }
    j["transitions"] = transitions;
    return j;
}

}  // namespace qw
