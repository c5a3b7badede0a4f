/*
 * Checks a JSON list of timed steps up front, then plays it into the input state and the live
 * world. FromJson tests each step's shape through CheckAction and sorts the steps by frame.
 * RunFrame first undoes the one-frame presses left by its previous call, then runs the steps that
 * have come due. Run reads step bodies without repeating the shape checks, and tests at play time
 * what loading could not settle, such as whether a selector matches. RunFrame needs rising frame
 * numbers, since its place in the list only moves forward.
 */
#include "platform/automation/script.hpp"

#include "platform/input/play_journal.hpp"

#include <algorithm>
#include <limits>

#include "platform/assets/config_error.hpp"
#include "platform/assets/json_file.hpp"
#include "platform/automation/selector.hpp"
#include "platform/automation/usage_error.hpp"
#include "platform/core/registry.hpp"
#include "platform/engine/engine.hpp"
#include "platform/input/app_events.hpp"
#include "platform/input/input.hpp"

namespace qw {

namespace {

using json = nlohmann::json;

// The keys a step may hold besides "frame". A new action needs an entry here, a shape check in
// CheckAction and a branch in Run; with the entry alone it would load and then do nothing.
const char* const kActions[] = {"key", "axis",  "tilt", "touch",      "tap",     "call",
                                "set", "focus", "dump", "screenshot", "pointer", "windowSize"};

struct KeyName {
    const char* name;
    KeyCode code;
};
// Several names may share a code, as "Back" and "Escape" do. Matching is exact, so case counts.
const KeyName kKeys[] = {{"Escape", KeyCode::Escape},
                         {"Back", KeyCode::Escape},
                         {"LeftArrow", KeyCode::LeftArrow},
                         {"Left", KeyCode::LeftArrow},
                         {"RightArrow", KeyCode::RightArrow},
                         {"Right", KeyCode::RightArrow},
                         {"UpArrow", KeyCode::UpArrow},
                         {"DownArrow", KeyCode::DownArrow},
                         {"A", KeyCode::A},
                         {"D", KeyCode::D},
                         {"Space", KeyCode::Space},
                         {"Return", KeyCode::Return},
                         {"F11", KeyCode::F11},
                         {"Pause", KeyCode::Pause}};

// CheckAction turns the empty result into a load error, which is why Run can dereference the
// result without a test.
std::optional<KeyCode> KeyByName(const std::string& n) {
    for (const auto& k : kKeys)
        if (n == k.name) return k.code;
    return std::nullopt;
}

std::optional<TouchPhase> PhaseByName(const std::string& n) {
    if (n == "began") return TouchPhase::Began;
    if (n == "moved") return TouchPhase::Moved;
    if (n == "stationary") return TouchPhase::Stationary;
    if (n == "ended") return TouchPhase::Ended;
    if (n == "canceled" || n == "cancelled") return TouchPhase::Canceled;
    return std::nullopt;
}

// Finite numbers a float holds, like every number a field takes.
bool IsNumberArray(const json& j, std::size_t n) {
    return !CheckNumbers(j, n, n);
}

// Field values in scripts may point at live objects ("@Path").
class LiveContext : public LoadContext {
  public:
    // Keeps a reference, so the world must outlive the context; a "set" step builds one for its
    // own duration.
    explicit LiveContext(const World& w) : w_(w) {}
    bool HasObject(std::string_view path) const override { return w_.FindByPath(path) != nullptr; }
    bool HasComponent(std::string_view path, const TypeInfo& type) const override {
        // Asks ComponentAt, so the two cannot disagree; a default Handle means no match.
        return ComponentAt(path, type) != Handle{};
    }
    Handle ObjectAt(std::string_view path) const override {
        GameObject* o = w_.FindByPath(path);
        return o ? o->handle() : Handle{};
    }
    Handle ComponentAt(std::string_view path, const TypeInfo& type) const override {
        GameObject* o = w_.FindByPath(path);
        if (!o) return {};
        // The first component that passes IsA wins, so a derived type answers for its base.
        // Components without type info are passed over.
        for (const auto& c : o->components())
            if (c->typeInfo() && c->typeInfo()->IsA(type)) return c->handle();
        return {};
    }

  private:
    const World& w_;
};

std::string Describe(const std::string& source, std::size_t index) {
    return source + ": step " + std::to_string(index);
}

// Checks the shape of one action; returns what is wrong with it.
std::optional<std::string> CheckAction(const std::string& action, const json& v) {
    // Within each branch the order of tests matters: the type is tested before get, and contains
    // before the lookup, because indexing a const json object with a missing key is undefined. Run
    // depends on what is accepted here.
    if (action == "key") {
        if (!v.is_string() || !KeyByName(v.get<std::string>()))
            return "\"key\": expected a key name such as \"Escape\"";
    } else if (action == "axis") {
        if (!v.is_number() || v.get<double>() < -1 || v.get<double>() > 1)
            return "\"axis\": expected a number from -1 to 1";
    } else if (action == "tilt") {
        if (!IsNumberArray(v, 3)) return "\"tilt\": expected [x, y, z]";
    } else if (action == "touch") {
        if (!v.is_object() || !v.contains("id") || !v["id"].is_number_integer() ||
            !detail::WholeNumber(v["id"], 0, 1000))
            return "\"touch\": expected an \"id\" from 0 to 1000";
        if (!v.contains("phase") || !v["phase"].is_string() || !PhaseByName(v["phase"].get<std::string>()))
            return "\"touch\": \"phase\" must be began, moved, stationary, ended or canceled";
        if (!v.contains("pos") || !IsNumberArray(v["pos"], 2)) return "\"touch\": expected \"pos\": [x, y]";
    } else if (action == "pointer") {
        if (!v.is_object() || !v.contains("pos") || !IsNumberArray(v["pos"], 2))
            return "\"pointer\": expected \"pos\": [x, y]";
        if (v.contains("down") && !v["down"].is_boolean())
            return "\"pointer\": \"down\" must be true or false";
    } else if (action == "windowSize") {
        // The upper bound lets Run read the sizes as int without loss. An unsigned number too big
        // for int64 turns negative in the conversion and fails the lower bound.
        auto pixels = [](const json& n) {
            return n.is_number_integer() && n.get<std::int64_t>() >= 1 && n.get<std::int64_t>() <= 16384;
        };
        if (!v.is_array() || v.size() != 2 || !pixels(v[0]) || !pixels(v[1]))
            return "\"windowSize\": expected [width, height] in pixels, 1 to 16384";
    } else if (action == "tap") {
        // Only the selector's form can be judged at load; the object it names may not exist until
        // its frame comes.
        if (!v.is_string() || !IsSelector(v.get<std::string>()))
            return "\"tap\": expected \"@Path\" or \"#Type\"";
    } else if (action == "call") {
        if (!v.is_object() || !v.contains("target") || !v["target"].is_string() ||
            !IsSelector(v["target"].get<std::string>()))
            return "\"call\": expected a \"target\" selector";
        if (!v.contains("component") || !v["component"].is_string())
            return "\"call\": expected a \"component\"";
        if (!v.contains("method") || !v["method"].is_string()) return "\"call\": expected a \"method\"";
        // Types and methods are looked up in the registry at load, so a misspelt name stops the
        // script before a step has run.
        const TypeInfo* t = Registry::Find(v["component"].get<std::string>());
        if (!t) return "\"call\": unknown component type " + v["component"].get<std::string>();
        const MethodInfo* m = t->method(v["method"].get<std::string>());
        if (!m) return "\"call\": " + t->name + " has no method " + v["method"].get<std::string>();
        // Only the presence of "arg" is tested here; parseArg judges its value when the step runs.
        if (m->arity == 1 && !v.contains("arg"))
            return "\"call\": " + m->name + " takes an \"arg\" (" + m->argType + ")";
    } else if (action == "set") {
        if (!v.is_object() || !v.contains("value")) return "\"set\": expected a \"value\"";
        // "static" takes precedence over "target" when both are given, here and in Run alike.
        if (v.contains("static")) {
            if (!v["static"].is_string() || !Registry::FindStatic(v["static"].get<std::string>()))
                return "\"set\": unknown static " + ShortJson(v["static"]);
        } else {
            if (!v.contains("target") || !v["target"].is_string() ||
                !IsSelector(v["target"].get<std::string>()))
                return "\"set\": expected \"static\" or a \"target\" selector";
            if (!v.contains("component") || !v["component"].is_string() || !v.contains("field") ||
                !v["field"].is_string())
                return "\"set\": expected \"component\" and \"field\"";
            const TypeInfo* t = Registry::Find(v["component"].get<std::string>());
            if (!t) return "\"set\": unknown component type " + v["component"].get<std::string>();
            // The value is left for play time, because it may point at an object by "@Path" and
            // needs the live world to check.
            if (!t->field(v["field"].get<std::string>()))
                return "\"set\": " + t->name + " has no field " + v["field"].get<std::string>();
        }
    } else if (action == "focus") {
        if (!v.is_boolean()) return "\"focus\": expected true or false";
    } else if (action == "dump" || action == "screenshot") {
        if (!v.is_string() || v.get<std::string>().empty()) return "\"" + action + "\": expected a file name";
    }
    return std::nullopt;
}

}  // namespace

Script Script::Load(const std::filesystem::path& file) {
    json j;
    try {
        j = ReadJsonFile(file);
    } catch (const ConfigError& e) {
        // Rethrown as UsageError, so an unreadable script file and a bad step reach the caller as
        // the same type.
        throw UsageError(std::string("--script ") + e.what());
    }
    return FromJson(j, file.string());
}

Script Script::FromJson(const json& j, const std::string& source) {
    Script s;
    s.source_ = source;
    if (!j.is_object() || !j.contains("steps") || !j["steps"].is_array())
        throw UsageError(source + ": expected {\"steps\": [...]}");
    const json& steps = j["steps"];
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const json& st = steps[i];
        const std::string where = Describe(source, i);
        if (!st.is_object()) throw UsageError(where + ": expected an object");
        // The range test makes the later read as int64 exact.
        if (!st.contains("frame") || !st["frame"].is_number_integer() ||
            !detail::WholeNumber(st["frame"], 0, std::numeric_limits<std::int64_t>::max()))
            throw UsageError(where + ": \"frame\": expected a frame number >= 0");
        std::string action;
        // Demands exactly one key besides "frame": a step with both "key" and "tap" is refused,
        // and the message names the two.
        for (auto it = st.begin(); it != st.end(); ++it) {
            if (it.key() == "frame") continue;
            if (std::find(std::begin(kActions), std::end(kActions), it.key()) == std::end(kActions))
                throw UsageError(where + ": unknown action \"" + it.key() + "\"");
            if (!action.empty())
                throw UsageError(where + ": one action per step (found \"" + action + "\" and \"" + it.key() +
                                 "\")");
            action = it.key();
        }
        if (action.empty()) throw UsageError(where + ": no action");
        if (auto err = CheckAction(action, st[action])) throw UsageError(where + ": " + *err);
        // The original position i is kept with the step, because sorting moves steps while error
        // messages must count them as written in the file.
        s.steps_.push_back({st["frame"].get<std::int64_t>(), action, st[action], i});
    }
    // The sort must be stable so that steps sharing a frame run in file order: frames 5, 2, 5 play
    // as 2, the first 5, then the second 5.
    std::stable_sort(s.steps_.begin(), s.steps_.end(),
                     [](const Step& a, const Step& b) { return a.frame < b.frame; });
    return s;
}

void Script::Fail(const Step& s, const std::string& what) const {
    // Play-time errors add the frame to the step number. This never returns, which lets Run use a
    // pointer or optional right after testing it.
    throw UsageError(Describe(source_, s.index) + " (frame " + std::to_string(s.frame) + "): " + what);
}

// Releases come before new steps, so a key pressed on frame 10 and again on 11 is let go before
// the second press. Steps due earlier than this frame also run: if the first call is for frame 5,
// steps for 3 and 4 run then too. The position advances before a step starts, so one that throws
// is not run again by a later call.
void Script::RunFrame(std::int64_t frame, Engine& engine, const ScriptHooks& hooks) {
    InputState& in = Input::state();
    for (int k : keysToRelease_) in.ReleaseKey(static_cast<KeyCode>(k));
    keysToRelease_.clear();
    for (int id : touchesToEnd_) {
        // Ends the touch at the position it holds now, which a step may have changed since the
        // tap. A finger no longer in the list is passed over.
        for (int i = 0; i < in.touchCount; ++i)
            if (in.touches[static_cast<std::size_t>(i)].fingerId == id)
                in.SetTouch(id, in.touches[static_cast<std::size_t>(i)].position, TouchPhase::Ended);
    }
    touchesToEnd_.clear();
    if (mouseToRelease_) {
        // Lets go of the button that a tap pressed through the input state directly, apart from
        // the scripted mouse.
        in.mouseHeld = false;
        in.mouseUp = true;
        mouseToRelease_ = false;
    }
    // The scripted mouse starts its frame ahead of the steps, because "pointer" steps below act on
    // it.
    mouse_.BeginFrame(in);
    while (next_ < steps_.size() && steps_[next_].frame <= frame) Run(steps_[next_++], engine, hooks);
}

void Script::Run(const Step& s, Engine& engine, const ScriptHooks& hooks) {
    InputState& in = Input::state();
    World& world = engine.world();
    const json& v = s.body;
    if (s.action == "key") {
        // The name passed CheckAction, so the lookup cannot come back empty.
        const KeyCode k = *KeyByName(v.get<std::string>());
        in.PressKey(k);
        keysToRelease_.push_back(static_cast<int>(k));
    } else if (s.action == "axis") {
        // Unlike a key, the axis is not queued for release: RunFrame leaves it as set, and the
        // same goes for tilt.
        in.steering.scripted = v.get<float>();
    } else if (s.action == "tilt") {
        in.steering.tilt = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
    } else if (s.action == "touch") {
        in.SetTouch(v["id"].get<int>(), {v["pos"][0].get<float>(), v["pos"][1].get<float>()},
                    *PhaseByName(v["phase"].get<std::string>()));
    } else if (s.action == "tap") {
        GameObject* o = ResolveSelector(world, v.get<std::string>());
        if (!o) Fail(s, "nothing matches " + v.get<std::string>());
        // Without the hook there is no point to tap, and the step fails just as it does for an
        // object that is not on screen.
        std::optional<Vector2> p = hooks.screenPointOf ? hooks.screenPointOf(*o) : std::nullopt;
        if (!p) Fail(s, v.get<std::string>() + " is neither a widget nor a collider on screen");
        // Down this frame, up the next, like a finger (and the mouse, which is finger 0).
        in.SetTouch(0, *p, TouchPhase::Began);
        in.mousePosition = {p->x, p->y, 0};
        in.mouseDown = in.mouseHeld = true;
        // Both records are needed: this one ends the touch and the flag below lets go of the
        // mouse, each on the next RunFrame.
        touchesToEnd_.push_back(0);
        mouseToRelease_ = true;
    } else if (s.action == "pointer") {
        // Through the mouse device's own steps, so a scripted click is held as a real one is.
        const Vector2 p{v["pos"][0].get<float>(), v["pos"][1].get<float>()};
        // Leaving "down" out moves the pointer without touching the button, so a drag is a press,
        // some moves and a release in separate steps.
        if (!v.contains("down"))
            mouse_.MouseMoved(in, p);
        else if (v["down"].get<bool>())
            mouse_.MousePressed(in, p);
        else
            mouse_.MouseReleased(in, p);
    } else if (s.action == "windowSize") {
        // A missing hook is an error here, so a script cannot carry on at a size it did not get.
        if (!hooks.resizeWindow) Fail(s, "\"windowSize\": this window cannot be resized");
        hooks.resizeWindow(v[0].get<int>(), v[1].get<int>());
    } else if (s.action == "call") {
        GameObject* o = ResolveSelector(world, v["target"].get<std::string>());
        if (!o) Fail(s, "nothing matches " + v["target"].get<std::string>());
        // The type is known to exist since load, but whether this object carries it can only be
        // seen now.
        Component* c = o->GetComponentByTypeName(v["component"].get<std::string>());
        if (!c) Fail(s, o->Path() + " has no " + v["component"].get<std::string>());
        const MethodInfo* m = c->typeInfo()->method(v["method"].get<std::string>());
        // Stays a default Value for a method that takes no argument, and an "arg" given to one is
        // ignored.
        Value arg;
        if (m->arity == 1) {
            auto parsed = m->parseArg(v["arg"]);
            if (!parsed) Fail(s, "\"arg\": expected " + m->argType);
            arg = *parsed;
        }
        m->call(*c, arg);
        // Noted only after the call has returned, so a call that throws leaves no entry. The
        // step's body is noted as written.
        PlayJournal::Note("call", v);
    } else if (s.action == "set") {
        if (v.contains("static")) {
            // The setter returns what is wrong, or nothing on success; a refused value ends the
            // step before it is noted.
            if (auto err = Registry::FindStatic(v["static"].get<std::string>())->set(v["value"]))
                Fail(s, *err);
            PlayJournal::Note("set", v);
        } else {
            GameObject* o = ResolveSelector(world, v["target"].get<std::string>());
            if (!o) Fail(s, "nothing matches " + v["target"].get<std::string>());
            Component* c = o->GetComponentByTypeName(v["component"].get<std::string>());
            if (!c) Fail(s, o->Path() + " has no " + v["component"].get<std::string>());
            const FieldInfo* f = c->typeInfo()->field(v["field"].get<std::string>());
            LiveContext ctx(world);
            // Checked before assigning, so a refused value leaves the field as it was. The same
            // context serves both, resolving "@Path" against the world as it stands now, after the
            // earlier steps.
            if (auto err = f->check(v["value"], ctx)) Fail(s, "\"value\": " + *err);
            f->assign(*c, v["value"], ctx);
            PlayJournal::Note("set", v);
        }
    } else if (s.action == "focus") {
        ChangeApplicationFocus(v.get<bool>(), &engine);
    } else if (s.action == "dump" || s.action == "screenshot") {
        // An output asked for and not written is an error of the step, like any other.
        const auto& hook = s.action == "dump" ? hooks.dump : hooks.screenshot;
        try {
            // Without a hook the step passes quietly, unlike "windowSize".
            if (hook) hook(v.get<std::string>());
        } catch (const UsageError& e) {
            // Going through Fail adds the script's name, step and frame to the reason. Other kinds
            // of exception pass through unchanged.
            Fail(s, "\"" + s.action + "\": " + e.what());
        }
    }
}

}  // namespace qw
