#pragma once
#include <stdexcept>
#include <type_traits>

#include "platform/core/handle.hpp"

namespace qw {

class GameObject;
class Component;

namespace detail {
GameObject* ResolveObject(Handle h);
Component* ResolveComponent(Handle h);
[[noreturn]] void ThrowDeadRef(const char* what);
}  // namespace detail

// A generational reference to an object or a component. Testing it tells whether the target
// still lives; dereferencing a dead one throws instead of touching freed memory.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT
    Ref(T* target) {        // NOLINT: taking a reference to a live target is the common case
        if (target) handle_ = target->handle();
    }
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U> && !std::is_same_v<T, U>>>
    Ref(const Ref<U>& other) : handle_(other.handle()) {}  // NOLINT

    static Ref FromHandle(Handle h) {
        Ref r;
        r.handle_ = h;
        return r;
    }

    T* get() const {
        if (!handle_) return nullptr;
        if constexpr (std::is_same_v<T, GameObject>) {
            return detail::ResolveObject(handle_);
        } else {
            // Handles of component refs are only ever made from a T, so the cast is exact.
            return static_cast<T*>(detail::ResolveComponent(handle_));
        }
    }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return &**this; }
    T& operator*() const {
        T* p = get();
        if (!p) detail::ThrowDeadRef(handle_ ? "reference to a destroyed object" : "null reference");
        return *p;
    }
    Handle handle() const { return handle_; }
    bool operator==(const Ref& o) const { return handle_ == o.handle_; }
    bool operator==(const T* p) const { return get() == p; }

  private:
    Handle handle_{};
};

}  // namespace qw
