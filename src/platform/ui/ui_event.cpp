/*
 * Checks, loads, runs and writes back the calls that scene files bind to widget events.
 * CheckUiEvent validates the JSON against the scene and the registry; AssignUiEvent then builds
 * bindings from it without repeating those tests, so it must run only on accepted input.
 * InvokeWith resolves the stored handles anew at each event, and DumpUiEvent turns them back into
 * object references. A binding with an empty component name means SetActive on the object itself,
 * in all of these steps.
 */
#include "platform/ui/ui_event.hpp"

#include "platform/core/registry.hpp"
#include "platform/core/world.hpp"

namespace qw {

namespace {

constexpr const char* kObjectMethod = "SetActive";

// Returns an error message, or nullopt when the binding is usable. A null eventArg means that the
// event passes no value.
std::optional<std::string> CheckBinding(const json& b, const LoadContext& ctx, const char* eventArg) {
    if (!b.is_object())
        return "expected {\"target\": \"@Path\", \"component\": \"Type\", \"method\": \"Name\"}";
    // Unknown keys are refused so that a misspelling such as "args" is reported instead of
    // silently dropping the argument.
    for (auto it = b.begin(); it != b.end(); ++it)
        if (it.key() != "target" && it.key() != "component" && it.key() != "method" && it.key() != "arg")
            return "unknown key \"" + it.key() + "\"";
    if (!b.contains("target") || !b["target"].is_string() || !b["target"].get<std::string>().starts_with("@"))
        return std::string("\"target\": expected \"@Path/To/Object\"");
    const std::string target = b["target"].get<std::string>();
    if (!ctx.HasObject(std::string_view(target).substr(1))) return "unresolved reference " + target;
    if (!b.contains("method") || !b["method"].is_string()) return std::string("\"method\": expected a name");
    const std::string method = b["method"].get<std::string>();

    if (!b.contains("component")) {
        if (method != kObjectMethod)
            return "objects offer only " + std::string(kObjectMethod) + "; name a \"component\" for " +
                   method;
        if (b.contains("arg")) {
            if (!b["arg"].is_boolean()) return std::string("\"arg\": expected true or false");
        } else if (!eventArg || std::string_view(eventArg) != "bool") {
            return std::string("SetActive needs an argument of type bool; give \"arg\"");
        }
        return std::nullopt;
    }
    if (!b["component"].is_string()) return std::string("\"component\": expected a type name");
    const std::string type = b["component"].get<std::string>();
    const TypeInfo* t = Registry::Find(type);
    if (!t) return "unknown component type " + type;
    if (!ctx.HasComponent(std::string_view(target).substr(1), *t)) return target + " has no " + type;
    const MethodInfo* m = t->method(method);
    if (!m) return type + " has no method " + method;
    // A method without parameters can be bound to an event of any type, as the event's value is
    // not needed.
    if (m->arity == 0) {
        if (b.contains("arg")) return type + "." + method + " takes no argument";
        return std::nullopt;
    }
    if (b.contains("arg")) {
        // Trial parse with the same parser that AssignUiEvent uses to fill the binding.
        if (!m->parseArg(b["arg"])) return "\"arg\": expected " + m->argType;
        return std::nullopt;
    }
    if (!eventArg) return type + "." + method + " needs an argument of type " + m->argType + "; give \"arg\"";
    // Types must match by name, with no conversion: a float event can't drive a bool method unless
    // "arg" fixes the value.
    if (m->argType != eventArg)
        return type + "." + method + " takes " + m->argType + ", the event passes " + eventArg +
               "; give \"arg\"";
    return std::nullopt;
}

json ValueToJson(const Value& v) {
    return std::visit(
        [](const auto& x) -> json {
            using X = std::decay_t<decltype(x)>;
            // The variant's alternative arrives as a const reference; X is the bare type, without
            // which these comparisons would not match.
            if constexpr (std::is_same_v<X, std::monostate>) {
                return nullptr;
            } else if constexpr (std::is_same_v<X, Vector3>) {
                return json::array({x.x, x.y, x.z});
            } else if constexpr (std::is_same_v<X, Touch>) {
                return json{{"id", x.fingerId},
                            {"phase", std::string(TouchPhaseName(x.phase))},
                            {"pos", json::array({x.position.x, x.position.y})}};
            } else if constexpr (std::is_same_v<X, Handle>) {
                // Handles are written as the object's reference, or as null when there is no
                // current world or the object can't be resolved.
                GameObject* o = World::current() ? World::current()->Resolve(x) : nullptr;
                return o ? json(o->Reference()) : json(nullptr);
            } else {
                return x;
            }
        },
        v);
}

}  // namespace

void UiEventBase::InvokeWith(const Value& eventArg) const {
    World* w = World::current();
    if (!w) return;
    // By index: a bound call may reach back into this widget.
    for (std::size_t i = 0; i < bindings_.size(); ++i) {
        const UiBinding& b = bindings_[i];
        // An argument fixed in the file takes precedence over the event's own value.
        const Value& arg = b.arg ? *b.arg : eventArg;
        if (b.component.empty()) {
            if (GameObject* o = w->Resolve(b.target)) o->SetActive(ValueTraits<bool>::from(arg));
            continue;
        }
        // Resolved just before the call, so a target destroyed by an earlier binding in the same
        // loop is skipped.
        Component* c = w->ResolveComponent(b.target);
        if (!c || !c->typeInfo()) continue;
        if (const MethodInfo* m = c->typeInfo()->method(b.method)) m->call(*c, arg);
    }
}

namespace detail {

std::optional<std::string> CheckUiEvent(const json& j, const LoadContext& ctx, const char* eventArg) {
    // Null is accepted as no bound calls: AssignUiEvent clears the list and returns, since null is
    // not an array.
    if (j.is_null()) return std::nullopt;
    if (!j.is_array()) return std::string("expected an array of bound calls");
    for (std::size_t i = 0; i < j.size(); ++i)
        if (auto err = CheckBinding(j[i], ctx, eventArg)) return "item " + std::to_string(i) + ": " + *err;
    return std::nullopt;
}

// Replaces the existing bindings. The keys, the registered type and the method are used without
// tests here, relying on CheckUiEvent.
void AssignUiEvent(std::vector<UiBinding>& v, const json& j, const LoadContext& ctx) {
    v.clear();
    if (!j.is_array()) return;
    v.reserve(j.size());
    for (const json& b : j) {
        UiBinding out;
        // The view points into the string held by the JSON value, hence get_ref; a view of a
        // temporary copy would dangle after this line. The substr drops the leading "@", so
        // "@Canvas/Options" is looked up as "Canvas/Options".
        const std::string_view path = std::string_view(b["target"].get_ref<const std::string&>()).substr(1);
        out.method = b["method"].get<std::string>();
        if (b.contains("component")) {
            out.component = b["component"].get<std::string>();
            const TypeInfo* t = Registry::Find(out.component);
            // With a component named, the handle refers to the component, otherwise to the object.
            // InvokeWith and DumpUiEvent pick the matching resolve call by whether the component
            // name is empty.
            out.target = ctx.ComponentAt(path, *t);
            if (b.contains("arg")) out.arg = t->method(out.method)->parseArg(b["arg"]);
        } else {
            out.target = ctx.ObjectAt(path);
            if (b.contains("arg")) out.arg = Value{b["arg"].get<bool>()};
        }
        v.push_back(std::move(out));
    }
}

json DumpUiEvent(const std::vector<UiBinding>& v) {
    World* w = World::current();
    json a = json::array();
    for (const UiBinding& b : v) {
        json e = json::object();
        const GameObject* o = nullptr;
        if (w) {
            if (b.component.empty()) {
                o = w->Resolve(b.target);
            } else if (const Component* c = w->ResolveComponent(b.target)) {
                // Files name the object, so a component handle is traced back to its owner before
                // the reference is written.
                o = &c->gameObject();
            }
        }
        e["target"] = o ? json(o->Reference()) : json(nullptr);
        if (!b.component.empty()) e["component"] = b.component;
        e["method"] = b.method;
        // Written only when fixed, so that a binding without it still takes the event's value when
        // loaded again.
        if (b.arg) e["arg"] = ValueToJson(*b.arg);
        a.push_back(std::move(e));
    }
    return a;
}

}  // namespace detail

}  // namespace qw
