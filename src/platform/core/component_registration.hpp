#pragma once
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/core/registry.hpp"

// A component's one declaration, in its own source file:
//
//   QW_COMPONENT(scr_speedometer) {
//       type.QW_FIELD(speedLvl).QW_METHOD(SpeedAnnouncement);
//   }
//   QW_COMPONENT(BoxCollider2D, Collider2D) { type.Field("size", &Self::size_); }
//
// The type's name is the identifier without its namespace; the optional second argument is its
// registered base, which may be registered before or after it. Use it at global scope, after the
// file's namespaces are closed. A class whose registered members are private declares
// `QW_REFLECTED;` in its body.

namespace qw {

template <class T>
struct Registration {
    using Self = T;
    static void Describe(Registry::Builder<T>& type);
};

// Queues a registration to run when the game registers its types, so that nothing but the
// component's own file has to list it.
struct AutoRegistration {
    explicit AutoRegistration(void (*fn)()) { Registry::Queue(fn); }
};

std::string UnqualifiedName(std::string_view declared);

// Base is the declared base, or Component when none is named (the macro appends it as a fallback).
template <class T, class Base, class... Fallback>
void RegisterDeclared(const char* name) {
    static_assert(std::is_base_of_v<Base, T>, "a component's registered base must be one of its bases");
    auto type = Registry::Type<T>(UnqualifiedName(name));
    if constexpr (!std::is_same_v<Base, Component>) type.template Base<Base>();
    Registration<T>::Describe(type);
}

}  // namespace qw

#define QW_REGISTRATION_CAT2(a, b) a##b
#define QW_REGISTRATION_CAT(a, b) QW_REGISTRATION_CAT2(a, b)

#define QW_COMPONENT(T, ...)                                                                           \
    template <>                                                                                        \
    void ::qw::Registration<T>::Describe(::qw::Registry::Builder<T>& type);                            \
    namespace {                                                                                        \
    const ::qw::AutoRegistration QW_REGISTRATION_CAT(qwAutoRegistration_, __LINE__){                   \
        [] { ::qw::RegisterDeclared<T, __VA_OPT__(__VA_ARGS__) __VA_OPT__(, )::qw::Component>(#T); }}; \
    }                                                                                                  \
    template <>                                                                                        \
    void ::qw::Registration<T>::Describe([[maybe_unused]] ::qw::Registry::Builder<T>& type)

// A field or method registered under its own identifier.
#define QW_FIELD(member) Field(#member, &Self::member)
#define QW_METHOD(member) Method(#member, &Self::member)
#define QW_STATIC(member) Static(#member, &Self::member)
#define QW_PROPERTY(name, getter, setter) Property(#name, &Self::getter, &Self::setter)
