#pragma once
#include <algorithm>
#include <vector>

#include "platform/core/ref.hpp"

namespace qw {

// The live, enabled components of one kind, kept by their OnEnable/OnDisable so the render pass
// need not walk the whole world. Entries are handles: a component torn down without its
// OnDisable simply stops resolving.
template <class T>
class ComponentList {
  public:
    static void Add(T* c) {
        auto& l = list();
        if (std::find(l.begin(), l.end(), Ref<T>(c)) == l.end()) l.push_back(Ref<T>(c));
    }
    static void Remove(T* c) {
        auto& l = list();
        auto it = std::find(l.begin(), l.end(), Ref<T>(c));
        if (it != l.end()) l.erase(it);  // keeps the order: it breaks ties when sorting
    }
    // Calls fn for every live entry and drops the dead ones.
    template <class Fn>
    static void ForEach(Fn&& fn) {
        auto& l = list();
        std::size_t w = 0;
        for (std::size_t i = 0; i < l.size(); ++i) {
            T* c = l[i].get();
            if (!c) continue;
            l[w++] = l[i];
            fn(*c);
        }
        l.resize(w);
    }

  private:
    static std::vector<Ref<T>>& list() {
        static std::vector<Ref<T>> l = [] {
            std::vector<Ref<T>> v;
            v.reserve(512);
            return v;
        }();
        return l;
    }
};

}  // namespace qw
