#pragma once
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/field_traits.hpp"
#include "platform/core/value.hpp"

namespace qw {

using json = nlohmann::json;

struct FieldInfo {
    std::string name;
    std::string typeName;
    // Empty when the value fits, else what is wrong with it.
    std::function<std::optional<std::string>(const json&, const LoadContext&)> check;
    std::function<void(Component&, const json&, const LoadContext&)> assign;
    std::function<json(const Component&)> dump;
    std::function<void(Component&, const RemapFn&)> remap;  // empty for fields holding no reference
};

struct MethodInfo {
    std::string name;
    int arity = 0;
    std::string argType;
    std::function<void(Component&, const Value&)> call;
    // Converts a scripted argument into the one the method takes; nullopt when it cannot.
    std::function<std::optional<Value>(const json&)> parseArg;
};

struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> create;
    std::unique_ptr<Component> (*clone)(const Component&) = nullptr;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
    std::vector<const TypeInfo*> bases;      // the declared bases found so far
    std::vector<std::type_index> baseTypes;  // every declared base, registered yet or not
    std::uint8_t stepHooks = kEveryStepHook;

    const FieldInfo* field(std::string_view n) const;
    const MethodInfo* method(std::string_view n) const;
    bool IsA(const TypeInfo& other) const;
};

struct StaticInfo {
    std::string name;  // "scr_playerProfile.carrots"
    std::string typeName;
    std::function<json()> get;
    std::function<std::optional<std::string>(const json&)> set;  // error text on failure
};

// Every component type registers once, next to its class:
//   Registry::Type<scr_player>("scr_player").Field("speed", &scr_player::speed).Method("Jump",
//   &scr_player::Jump);
// Game and engine components use QW_COMPONENT (component_registration.hpp), which does this from
// the component's own file; tests register their local types directly.
class Registry {
    // What does not depend on the field or the type is held as a plain function, not as a lambda
    // of its own in every registration: each of those would bring its own copy of the machinery
    // of std::function, a few hundred bytes a field.
    static std::optional<Value> NoArgument(const json&) { return Value{}; }
    template <class T>
    static std::unique_ptr<Component> Create() {
        return std::make_unique<T>();
    }
    template <class T>
    static std::unique_ptr<Component> Clone(const Component& s) {
        return std::make_unique<T>(static_cast<const T&>(s));
    }

  public:
    template <class T>
    class Builder {
      public:
        explicit Builder(TypeInfo& t) : t_(t) {}
        template <class F>
        Builder& Field(std::string name, F T::*member) {
            using Tr = FieldTraits<F>;
            FieldInfo f;
            f.name = std::move(name);
            f.typeName = Tr::name();
            f.check = &Tr::check;
            f.assign = [member](Component& c, const json& j, const LoadContext& ctx) {
                Tr::assign(static_cast<T&>(c).*member, j, ctx);
            };
            f.dump = [member](const Component& c) { return Tr::dump(static_cast<const T&>(c).*member); };
            if constexpr (Tr::holdsReference)
                f.remap = [member](Component& c, const RemapFn& fn) {
                    Tr::remap(static_cast<T&>(c).*member, fn);
                };
            t_.fields.push_back(std::move(f));
            return *this;
        }
        // Narrows what the field just registered accepts: every number in its value within [lo, hi]
        // (sizes, counts and the like, where a bigger value only asks for trouble).
        Builder& Range(double lo, double hi) {
            FieldInfo& f = t_.fields.back();
            f.check = [inner = std::move(f.check), lo, hi](
                          const json& j, const LoadContext& ctx) -> std::optional<std::string> {
                if (auto err = inner(j, ctx)) return err;
                return CheckRange(j, lo, hi);
            };
            return *this;
        }
        // A field read and written through the component's own accessors, so that a script or a
        // file writing it has the same effects as game code calling the setter.
        template <class F>
        Builder& Property(std::string name, F (T::*get)() const, void (T::*set)(F)) {
            using Tr = FieldTraits<F>;
            static_assert(!Tr::holdsReference, "a property cannot hold a reference");
            FieldInfo f;
            f.name = std::move(name);
            f.typeName = Tr::name();
            f.check = &Tr::check;
            f.assign = [set](Component& c, const json& j, const LoadContext& ctx) {
                F v{};
                Tr::assign(v, j, ctx);
                (static_cast<T&>(c).*set)(v);
            };
            f.dump = [get](const Component& c) { return Tr::dump((static_cast<const T&>(c).*get)()); };
            t_.fields.push_back(std::move(f));
            return *this;
        }
        template <class R>
        Builder& Method(std::string name, R (T::*m)()) {
            MethodInfo mi;
            mi.name = std::move(name);
            mi.call = [m](Component& c, const Value&) { (static_cast<T&>(c).*m)(); };
            mi.parseArg = &NoArgument;
            t_.methods.push_back(std::move(mi));
            return *this;
        }
        template <class R, class A>
        Builder& Method(std::string name, R (T::*m)(A)) {
            using Arg = std::remove_cvref_t<A>;
            MethodInfo mi;
            mi.name = std::move(name);
            mi.arity = 1;
            mi.argType = ValueTraits<Arg>::name();
            mi.call = [m](Component& c, const Value& v) {
                (static_cast<T&>(c).*m)(ValueTraits<Arg>::from(v));
            };
            mi.parseArg = &ValueTraits<Arg>::parse;
            t_.methods.push_back(std::move(mi));
            return *this;
        }
        // A process-wide variable of the type, listed as "Type.name" for scripts and dumps.
        template <class F>
        Builder& Static(std::string_view name, F* variable) {
            std::string full = t_.name;
            full += '.';
            full += name;
            Registry::Static(std::move(full), variable);
            return *this;
        }
        // The base may be registered before or after this type; it is linked either way.
        template <class B>
        Builder& Base() {
            static_assert(std::is_base_of_v<B, T>);
            Registry::AddBase(t_, typeid(B));
            return *this;
        }

      private:
        TypeInfo& t_;
    };

    template <class T>
    static Builder<T> Type(std::string name) {
        static_assert(std::is_base_of_v<Component, T>);
        TypeInfo& t = Add(std::move(name), typeid(T));
        t.stepHooks = StepHooksOf<T>();
        if constexpr (std::is_default_constructible_v<T>) t.create = &Create<T>;
        if constexpr (std::is_copy_constructible_v<T>) t.clone = &Clone<T>;
        return Builder<T>(t);
    }

    template <class F>
    static void Static(std::string name, F* variable) {
        using Tr = FieldTraits<F>;
        StaticInfo s;
        s.name = std::move(name);
        s.typeName = Tr::name();
        s.get = [variable] { return Tr::dump(*variable); };
        s.set = [variable](const json& j) -> std::optional<std::string> {
            LoadContext ctx;
            if (auto err = Tr::check(j, ctx)) return err;
            Tr::assign(*variable, j, ctx);
            return std::nullopt;
        };
        AddStatic(std::move(s));
    }

    // Registrations queued by the components' own declarations; RegisterQueued runs each once.
    static void Queue(void (*registration)());
    static void RegisterQueued();

    static const TypeInfo* Find(std::string_view name);
    static const TypeInfo* Find(std::type_index type);
    static const StaticInfo* FindStatic(std::string_view name);
    static const std::vector<std::unique_ptr<TypeInfo>>& types();
    static const std::vector<StaticInfo>& statics();

    // Creates a registered component on an object by type name (scene loading).
    static Component* AddByName(GameObject& o, std::string_view type);

  private:
    static TypeInfo& Add(std::string name, std::type_index type);
    static void AddStatic(StaticInfo s);
    static void AddBase(TypeInfo& t, std::type_index base);
};

// Sends a message to every component of the object that has a method of that name; others ignore it.
void SendMessage(GameObject& target, std::string_view method, const Value& arg = {});

// Whether the component is a T, told by the registry's type tags: a pointer compare where a cast
// walks the class hierarchy (in the browser build, comparing type names), for the lookups made
// every frame. A component or a T without a tag (never registered) is still cast.
template <class T>
bool IsComponentOf(const Component& c) {
    static const TypeInfo* type = nullptr;  // registrations live as long as the process
    if (!type) type = Registry::Find(typeid(T));
    const TypeInfo* t = c.typeInfo();
    return t && type ? t->IsA(*type) : dynamic_cast<const T*>(&c) != nullptr;
}

// GetComponent<T> by the type tags.
template <class T>
T* GetComponentByTag(const GameObject& o) {
    for (const auto& c : o.components())
        if (IsComponentOf<T>(*c)) return static_cast<T*>(c.get());
    return nullptr;
}

}  // namespace qw
