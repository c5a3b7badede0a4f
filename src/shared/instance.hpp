#pragma once
#include "platform/core/ref.hpp"
#include "platform/engine/engine.hpp"

namespace qw {

// The cached single component of a kind: a dead or empty cache is refilled from the live scene,
// so a reference kept across a scene load never reaches the old scene's component.
template <class T>
class Instance {
  public:
    T* get() {
        if (T* cached = cached_.get()) return cached;
        Engine* engine = Engine::current();
        if (!engine) return nullptr;
        T* found = engine->world().template FindObjectOfType<T>();
        cached_ = Ref<T>(found);
        return found;
    }
    void reset() { cached_ = {}; }
    // For a component that stores itself when it is created.
    void set(T* component) { cached_ = Ref<T>(component); }

  private:
    Ref<T> cached_;
};

// The one cache of a class, for `static T* instance()` on a component class.
template <class T>
Instance<T>& InstanceCacheOf() {
    static Instance<T> cache;
    return cache;
}

template <class T>
T* InstanceOf() {
    return InstanceCacheOf<T>().get();
}

}  // namespace qw
