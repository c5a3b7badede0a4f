#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/bound_function.hpp"
#include "platform/core/component.hpp"
#include "platform/core/field_traits.hpp"
#include "platform/core/value.hpp"

namespace qw {

using json = nlohmann::json;

// What a field accepts: its type's own check, narrowed to a range by Builder::Range.
struct FieldCheck {
    std::optional<std::string> (*accepts)(const json&, const LoadContext&) = nullptr;
    bool ranged = false;
    double lo = 0, hi = 0;

    // Empty when the value fits, else what is wrong with it.
    std::optional<std::string> operator()(const json& j, const LoadContext& ctx) const;
};

struct FieldInfo {
    std::string name;
    std::string typeName;
    FieldCheck check;
    BoundFunction<void(Component&, const json&, const LoadContext&)> assign;
    BoundFunction<json(const Component&)> dump;
    BoundFunction<void(Component&, const RemapFn&)> remap;  // empty for fields holding no reference
};

struct MethodInfo {
    std::string name;
    int arity = 0;
    std::string argType;
    BoundFunction<void(Component&, const Value&)> call;
    // Converts a scripted argument into the one the method takes; nullopt when it cannot.
    std::optional<Value> (*parseArg)(const json&) = nullptr;
};

struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::unique_ptr<Component> (*create)() = nullptr;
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
    BoundFunction<json()> get;
    BoundFunction<std::optional<std::string>(const json&)> set;  // error text on failure
};

// What registering a field or a method needs beyond its name and the member it works on, one
// table for each field type of each component type. A registration passes a pointer to it, so that
// each of the game's many registrations is one short call.
struct FieldOps {
    const char* (*typeName)();
    std::optional<std::string> (*accepts)(const json&, const LoadContext&);
    decltype(FieldInfo::assign)::Fn assign;
    decltype(FieldInfo::dump)::Fn dump;
    decltype(FieldInfo::remap)::Fn remap;  // null for fields holding no reference
};
struct MethodOps {
    int arity;
    const char* (*argTypeName)();  // null without an argument
    decltype(MethodInfo::call)::Fn call;
    std::optional<Value> (*parseArg)(const json&);
};

// Every component type registers once, next to its class:
//   Registry::Type<scr_player>("scr_player").Field("speed", &scr_player::speed).Method("Jump",
//   &scr_player::Jump);
// Game and engine components use QW_COMPONENT (component_registration.hpp), which does this from
// the component's own file; tests register their local types directly.
class Registry {
    // The plain functions that the registrations hold, each with its member or variable bound to
    // it (bound_function.hpp).
    static std::optional<Value> NoArgument(const json&) { return Value{}; }
    template <class T>
    static std::unique_ptr<Component> Create() {
        return std::make_unique<T>();
    }
    template <class T>
    static std::unique_ptr<Component> Clone(const Component& s) {
        return std::make_unique<T>(static_cast<const T&>(s));
    }
    template <class F>
    static json GetStatic(const BoundData& variable) {
        return FieldTraits<F>::dump(*variable.As<F*>());
    }
    template <class F>
    static std::optional<std::string> SetStatic(const BoundData& variable, const json& j) {
        LoadContext ctx;
        if (auto err = FieldTraits<F>::check(j, ctx)) return err;
        FieldTraits<F>::assign(*variable.As<F*>(), j, ctx);
        return std::nullopt;
    }
    struct StaticOps {
        const char* (*typeName)();
        decltype(StaticInfo::get)::Fn get;
        decltype(StaticInfo::set)::Fn set;
    };
    template <class F>
    static constexpr StaticOps kStaticOps{&FieldTraits<F>::name, &GetStatic<F>, &SetStatic<F>};

  public:
    template <class T>
    class Builder {
      public:
        explicit Builder(TypeInfo& t) : t_(t) {}
        template <class F>
        Builder& Field(std::string_view name, F T::*member) {
            const BoundData bound = BoundData::Of(member);
            Registry::AddField(t_, name, kMemberOps<F>, bound, bound);
            return *this;
        }
        // Narrows what the field just registered accepts: every number in its value within [lo, hi]
        // (sizes, counts and the like, where a bigger value only asks for trouble). Narrowing twice
        // keeps what both ranges allow.
        Builder& Range(double lo, double hi) {
            Registry::NarrowLastField(t_, lo, hi);
            return *this;
        }
        // A field read and written through the component's own accessors, so that a script or a
        // file writing it has the same effects as game code calling the setter.
        template <class F>
        Builder& Property(std::string_view name, F (T::*get)() const, void (T::*set)(F)) {
            static_assert(!FieldTraits<F>::holdsReference, "a property cannot hold a reference");
            Registry::AddField(t_, name, kPropertyOps<F>, BoundData::Of(set), BoundData::Of(get));
            return *this;
        }
        template <class R>
        Builder& Method(std::string_view name, R (T::*m)()) {
            Registry::AddMethod(t_, name, kMethodOps<R>, BoundData::Of(m));
            return *this;
        }
        template <class R, class A>
        Builder& Method(std::string_view name, R (T::*m)(A)) {
            Registry::AddMethod(t_, name, kMethodWithOps<R, A>, BoundData::Of(m));
            return *this;
        }
        // A process-wide variable of the type, listed as "Type.name" for scripts and dumps.
        template <class F>
        Builder& Static(std::string_view name, F* variable) {
            Registry::AddStatic(t_.name, name, kStaticOps<F>, BoundData::Of(variable));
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
        template <class F>
        static void AssignMember(const BoundData& member, Component& c, const json& j,
                                 const LoadContext& ctx) {
            FieldTraits<F>::assign(static_cast<T&>(c).*member.As<F T::*>(), j, ctx);
        }
        template <class F>
        static json DumpMember(const BoundData& member, const Component& c) {
            return FieldTraits<F>::dump(static_cast<const T&>(c).*member.As<F T::*>());
        }
        template <class F>
        static void RemapMember(const BoundData& member, Component& c, const RemapFn& fn) {
            FieldTraits<F>::remap(static_cast<T&>(c).*member.As<F T::*>(), fn);
        }
        template <class F>
        static void AssignProperty(const BoundData& set, Component& c, const json& j,
                                   const LoadContext& ctx) {
            F v{};
            FieldTraits<F>::assign(v, j, ctx);
            (static_cast<T&>(c).*set.As<void (T::*)(F)>())(v);
        }
        template <class F>
        static json DumpProperty(const BoundData& get, const Component& c) {
            return FieldTraits<F>::dump((static_cast<const T&>(c).*get.As<F (T::*)() const>())());
        }
        template <class R>
        static void CallMethod(const BoundData& m, Component& c, const Value&) {
            (static_cast<T&>(c).*m.As<R (T::*)()>())();
        }
        template <class R, class A>
        static void CallMethodWith(const BoundData& m, Component& c, const Value& v) {
            (static_cast<T&>(c).*m.As<R (T::*)(A)>())(ValueTraits<std::remove_cvref_t<A>>::from(v));
        }
        template <class F>
        static constexpr decltype(FieldInfo::remap)::Fn RemapOf() {
            if constexpr (FieldTraits<F>::holdsReference)
                return &RemapMember<F>;
            else
                return nullptr;
        }

        template <class F>
        static constexpr FieldOps kMemberOps{&FieldTraits<F>::name, &FieldTraits<F>::check, &AssignMember<F>,
                                             &DumpMember<F>, RemapOf<F>()};
        template <class F>
        static constexpr FieldOps kPropertyOps{&FieldTraits<F>::name, &FieldTraits<F>::check,
                                               &AssignProperty<F>, &DumpProperty<F>, nullptr};
        template <class R>
        static constexpr MethodOps kMethodOps{0, nullptr, &CallMethod<R>, &NoArgument};
        template <class R, class A>
        static constexpr MethodOps kMethodWithOps{1, &ValueTraits<std::remove_cvref_t<A>>::name,
                                                  &CallMethodWith<R, A>,
                                                  &ValueTraits<std::remove_cvref_t<A>>::parse};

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
    static void Static(std::string_view name, F* variable) {
        AddStatic({}, name, kStaticOps<F>, BoundData::Of(variable));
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
    static void AddField(TypeInfo& t, std::string_view name, const FieldOps& ops, BoundData forAssign,
                         BoundData forDump);
    static void NarrowLastField(TypeInfo& t, double lo, double hi);
    static void AddMethod(TypeInfo& t, std::string_view name, const MethodOps& ops, BoundData method);
    // Listed as "owner.name", or as name alone without an owner.
    static void AddStatic(std::string_view owner, std::string_view name, const StaticOps& ops,
                          BoundData variable);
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
