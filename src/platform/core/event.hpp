#pragma once
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/world.hpp"

namespace qw {

// A static multicast without arguments. Handlers run at once, in the order they were added;
// a handler whose component has been destroyed is dropped, never called.
class Event {
  public:
    Event() { entries_.reserve(16); }

    template <class T>
    void Add(T* component, void (T::*method)()) {
        static_assert(std::is_base_of_v<Component, T>);
        entries_.push_back({component->handle(), static_cast<void (Component::*)()>(method)});
    }
    template <class T>
    void Remove(T* component, void (T::*method)()) {
        const auto fn = static_cast<void (Component::*)()>(method);
        for (auto& e : entries_)
            if (e.component == component->handle() && e.method == fn) {
                e.component = {};
                break;
            }
        Compact();
    }
    void Raise() {
        ++raising_;
        // Handlers added while raising wait for the next raise.
        const std::size_t n = entries_.size();
        for (std::size_t i = 0; i < n; ++i) {
            const Entry e = entries_[i];
            if (!e.component) continue;
            Component* c = World::current() ? World::current()->ResolveComponent(e.component) : nullptr;
            if (!c) {
                entries_[i].component = {};
                continue;
            }
            (c->*e.method)();
        }
        --raising_;
        Compact();
    }
    std::size_t handlerCount() const {
        std::size_t n = 0;
        for (const auto& e : entries_)
            if (e.component) ++n;
        return n;
    }
    void Clear() { entries_.clear(); }

  private:
    struct Entry {
        Handle component;
        void (Component::*method)();
    };
    std::vector<Entry> entries_;
    int raising_ = 0;
    void Compact() {
        if (raising_ > 0) return;
        std::erase_if(entries_, [](const Entry& e) { return !e.component; });
    }
};

}  // namespace qw
