// Checks a controller as written in a prefab, before anything is built from it.
#include <algorithm>
#include <initializer_list>

#include "platform/effects/animator_controller.hpp"

namespace qw {

namespace {

// Names the first key outside the list, so a misspelt optional key such as "framerate" is an error
// instead of quietly leaving the default. Keys exist just on objects, so the callers test
// is_object beforehand.
std::optional<std::string> UnknownKey(const json& j, std::initializer_list<std::string_view> keys) {
    for (auto it = j.begin(); it != j.end(); ++it)
        if (std::find(keys.begin(), keys.end(), it.key()) == keys.end())
            return "unknown field \"" + it.key() + "\"";
    return std::nullopt;
}

// Builds one step of an error's path. Callers put it before the inner message, which gives texts
// such as "states[2]: events[0].time: expected seconds, 0 or more".
std::string At(const char* list, std::size_t i) {
    return std::string(list) + "[" + std::to_string(i) + "]";
}

std::optional<std::string> CheckParameters(const json& j) {
    if (!j.is_object())
        return "parameters: expected {\"name\": number (float), true/false (bool) or \"trigger\", ...}";
    // An animator has a fixed array of this many values and leaves out parameters beyond it: 16
    // pass, 17 are refused.
    if (j.size() > AnimatorController::kMaxParameters)
        return "parameters: at most " + std::to_string(AnimatorController::kMaxParameters) + " parameters";
    for (auto it = j.begin(); it != j.end(); ++it) {
        const json& v = *it;
        if (it.key().empty()) return "parameters: a parameter needs a name";
        // The reader takes whatever is neither number nor bool for a trigger, so other strings,
        // null and lists have to be stopped here.
        if (!v.is_number() && !v.is_boolean() && v != "trigger")
            return "parameters." + it.key() + ": expected a number, true/false or \"trigger\"";
    }
    return std::nullopt;
}

// Returns the first problem in one state, worded relative to that state; the caller adds its
// index. Optional keys are tested just when present, since the reader has defaults for them.
std::optional<std::string> CheckState(const json& s, const LoadContext& ctx) {
    if (!s.is_object()) return "expected an object";
    if (auto e = UnknownKey(
            s, {"name", "frames", "frameRate", "loop", "speed", "scaleX", "scaleY", "rotation", "events"}))
        return e;
    if (!s.contains("name") || !s["name"].is_string() || s["name"].get<std::string>().empty())
        return "name: expected a name";
    // A transition from a state with this name could not be told from one that starts anywhere.
    if (s["name"] == kAnyStateName) return "name: \"any\" stands for every state in transitions";
    if (s.contains("frames")) {
        if (auto e = FieldTraits<std::vector<SpriteRef>>::check(s["frames"], ctx)) return "frames: " + *e;
        for (const auto& f : s["frames"])
            if (f.is_null()) return "frames: a frame needs a sprite";
    }
    // The state's length is the frame count divided by this rate, so 0 must not get through.
    if (s.contains("frameRate") && (!s["frameRate"].is_number() || s["frameRate"].get<float>() <= 0))
        return "frameRate: expected frames per second above 0";
    if (s.contains("loop") && !s["loop"].is_boolean()) return "loop: expected true or false";
    if (s.contains("speed") && !s["speed"].is_number()) return "speed: expected a number";
    for (const char* c : {"scaleX", "scaleY", "rotation"})
        if (s.contains(c))
            if (auto e = FieldTraits<Curve>::check(s[c], ctx)) return std::string(c) + ": " + *e;
    if (s.contains("events")) {
        if (!s["events"].is_array()) return "events: expected an array";
        for (std::size_t i = 0; i < s["events"].size(); ++i) {
            const json& ev = s["events"][i];
            const std::string where = At("events", i);
            if (!ev.is_object()) return where + ": expected {\"time\": seconds, \"method\": name}";
            if (auto e = UnknownKey(ev, {"time", "method"})) return where + ": " + *e;
            // Zero is allowed: such an event fires in the first step that moves the clock forward
            // after the state is entered.
            if (!ev.contains("time") || !ev["time"].is_number() || ev["time"].get<float>() < 0)
                return where + ".time: expected seconds, 0 or more";
            if (!ev.contains("method") || !ev["method"].is_string() ||
                ev["method"].get<std::string>().empty())
                return where + ".method: expected a method name";
        }
    }
    return std::nullopt;
}

// Decides by the JSON type of the parameter's default which comparisons are allowed: exactly one
// of "greater" and "less" for a float, an optional "is" for a bool, none for a trigger. Expects
// parameters to have passed CheckParameters.
std::optional<std::string> CheckCondition(const json& c, const json& parameters) {
    if (!c.is_object()) return "expected {\"parameter\": name, ...}";
    if (auto e = UnknownKey(c, {"parameter", "greater", "less", "is"})) return e;
    if (!c.contains("parameter") || !c["parameter"].is_string()) return "parameter: expected a name";
    const std::string name = c["parameter"].get<std::string>();
    // Has to come before the lookup below, because [] on a const object needs the key to exist.
    if (!parameters.contains(name)) return "parameter: no parameter \"" + name + "\"";
    const json& p = parameters[name];
    const int tests = static_cast<int>(c.contains("greater")) + static_cast<int>(c.contains("less")) +
                      static_cast<int>(c.contains("is"));
    if (p.is_number()) {
        // One test that is not "is" leaves exactly one of "greater" and "less", so the choice on
        // the next line finds its key. A range such as above 1 and below 5 takes two conditions.
        if (tests != 1 || c.contains("is")) return "float \"" + name + "\": expected \"greater\" or \"less\"";
        const json& v = c.contains("greater") ? c["greater"] : c["less"];
        if (!v.is_number()) return "float \"" + name + "\": expected a number to compare with";
    } else if (p.is_boolean()) {
        // A bool may go without any comparison; the reader then takes it as true.
        if (c.contains("greater") || c.contains("less"))
            return "bool \"" + name + "\": expected \"is\": true or false";
        if (c.contains("is") && !c["is"].is_boolean()) return "is: expected true or false";
    } else if (tests != 0) {
        return "trigger \"" + name + "\": takes no comparison";
    }
    return std::nullopt;
}

// Gets the names of all states, so a transition may lead to a state listed anywhere in the array.
// The parameters are passed on for the conditions.
std::optional<std::string> CheckTransition(const json& t, const json& parameters,
                                           const std::vector<std::string>& states) {
    if (!t.is_object()) return "expected an object";
    if (auto e = UnknownKey(t, {"from", "to", "conditions", "exitTime", "toSelf"})) return e;
    auto known = [&](const json& v) {
        return v.is_string() && std::find(states.begin(), states.end(), v.get<std::string>()) != states.end();
    };
    // "any" is accepted as a start but not as a goal, which must be one definite state.
    if (!t.contains("from") || !(t["from"] == kAnyStateName || known(t["from"])))
        return "from: expected a state name or \"any\"";
    if (!t.contains("to") || !known(t["to"])) return "to: expected a state name";
    // Values above 1 are allowed: on a state one second long, 2.5 waits for 2.5 seconds of its
    // clock, which runs on past the end even without a loop.
    if (t.contains("exitTime") && (!t["exitTime"].is_number() || t["exitTime"].get<float>() < 0))
        return "exitTime: expected a share of the state's length, 0 or more";
    if (t.contains("toSelf") && !t["toSelf"].is_boolean()) return "toSelf: expected true or false";
    if (t.contains("conditions")) {
        if (!t["conditions"].is_array()) return "conditions: expected an array";
        for (std::size_t i = 0; i < t["conditions"].size(); ++i)
            if (auto e = CheckCondition(t["conditions"][i], parameters))
                return At("conditions", i) + ": " + *e;
    }
    // With neither, nothing could hold the transition back and the state would be left in its
    // first step. An empty conditions array counts as none.
    if (!t.contains("exitTime") && (!t.contains("conditions") || t["conditions"].empty()))
        return "needs conditions or an exit time";
    return std::nullopt;
}

}  // namespace

// Goes through parameters, then states, then the default state and transitions, because the later
// parts are checked against names from the earlier ones. Stops at the first problem and returns
// its text; no value means the controller can be read.
std::optional<std::string> CheckAnimatorController(const json& j, const LoadContext& ctx) {
    if (!j.is_object()) return "expected {\"parameters\": ..., \"states\": [...], \"transitions\": [...]}";
    if (auto e = UnknownKey(j, {"parameters", "defaultState", "states", "transitions"})) return e;
    // Static so that the reference below stays valid and a missing parameters key behaves like an
    // empty object.
    static const json kNone = json::object();
    const json& parameters = j.contains("parameters") ? j["parameters"] : kNone;
    if (auto e = CheckParameters(parameters)) return e;
    // At least one state is required, so that index 0, used when no default is named, exists.
    if (!j.contains("states") || !j["states"].is_array() || j["states"].empty())
        return "states: expected an array of at least one state";
    std::vector<std::string> names;
    for (std::size_t i = 0; i < j["states"].size(); ++i) {
        const json& s = j["states"][i];
        if (auto e = CheckState(s, ctx)) return At("states", i) + ": " + *e;
        const std::string name = s["name"].get<std::string>();
        // Lookup by name returns the first match, so a second state of the same name could not be
        // reached by Play or a transition.
        if (std::find(names.begin(), names.end(), name) != names.end())
            return At("states", i) + ": a second state named \"" + name + "\"";
        names.push_back(name);
    }
    // The type is tested first, so the conversion to a string runs just on strings.
    if (j.contains("defaultState") &&
        (!j["defaultState"].is_string() ||
         std::find(names.begin(), names.end(), j["defaultState"].get<std::string>()) == names.end()))
        return "defaultState: expected the name of a state";
    if (j.contains("transitions")) {
        if (!j["transitions"].is_array()) return "transitions: expected an array";
        for (std::size_t i = 0; i < j["transitions"].size(); ++i)
            if (auto e = CheckTransition(j["transitions"][i], parameters, names))
                return At("transitions", i) + ": " + *e;
    }
    return std::nullopt;
}

}  // namespace qw
