#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/field_traits.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/value.hpp"

namespace qw {

// One call bound in a scene file: a registered method of a component, or SetActive of an object
// when no component is named.
struct UiBinding {
    Handle target;
    std::string component;
    std::string method;
    std::optional<Value> arg;  // fixed in the file; otherwise the event passes its own value
};

// The bound calls of one widget event, run in file order. Calls whose target has been destroyed
// are skipped; disabled targets are still called, as a bound call does not depend on the target
// running its hooks.
class UiEventBase {
  public:
    std::vector<UiBinding>& bindings() { return bindings_; }
    const std::vector<UiBinding>& bindings() const { return bindings_; }

  protected:
    void InvokeWith(const Value& eventArg) const;

  private:
    std::vector<UiBinding> bindings_;
};

// Arg is what the event passes to bound methods that take one argument and have none fixed.
template <class Arg = void>
class UiEvent : public UiEventBase {
  public:
    static const char* argType() { return ValueTraits<Arg>::name(); }
    void Invoke(Arg v) const { InvokeWith(Value{v}); }
};

template <>
class UiEvent<void> : public UiEventBase {
  public:
    static const char* argType() { return nullptr; }
    void Invoke() const { InvokeWith(Value{}); }
};

namespace detail {
std::optional<std::string> CheckUiEvent(const json& j, const LoadContext& ctx, const char* eventArg);
void AssignUiEvent(std::vector<UiBinding>& v, const json& j, const LoadContext& ctx);
json DumpUiEvent(const std::vector<UiBinding>& v);
}  // namespace detail

// In a scene file: [{"target": "@Canvas/Options", "component": "Toggle", "method": "SetIsOn", "arg": false}]
template <class Arg>
struct FieldTraits<UiEvent<Arg>> {
    static constexpr bool holdsReference = true;
    static const char* name() { return "event"; }
    static std::optional<std::string> check(const json& j, const LoadContext& ctx) {
        return detail::CheckUiEvent(j, ctx, UiEvent<Arg>::argType());
    }
    static void assign(UiEvent<Arg>& v, const json& j, const LoadContext& ctx) {
        detail::AssignUiEvent(v.bindings(), j, ctx);
    }
    static json dump(const UiEvent<Arg>& v) { return detail::DumpUiEvent(v.bindings()); }
    static void remap(UiEvent<Arg>& v, const RemapFn& fn) {
        for (auto& b : v.bindings()) b.target = fn(b.target);
    }
};

}  // namespace qw
