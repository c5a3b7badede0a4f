#pragma once
// A multicast event of an ad SDK object: handlers subscribe under an owner and are removed by it.
// Raising calls the handlers subscribed at that moment, in order; a handler may unsubscribe itself
// or others while the event is being raised. Handlers are InlineFunctions, so subscribing and
// raising allocate nothing once the first few slots exist.
#include <cstddef>
#include <vector>

#include "platform/sdk/inline_function.hpp"

namespace qw {

template <class Sender, class Args>
class AdEvent {
  public:
    using Handler = InlineFunction<void(Sender&, const Args&), 32>;

    AdEvent() { entries_.reserve(4); }
    // SDK objects keep their subscribers to themselves.
    AdEvent(const AdEvent&) = delete;
    AdEvent& operator=(const AdEvent&) = delete;

    void Add(const void* owner, Handler handler) { entries_.push_back({owner, std::move(handler)}); }
    // Removes every handler of that owner.
    void Remove(const void* owner) {
        for (Entry& e : entries_)
            if (e.owner == owner) e.owner = nullptr;
        Compact();
    }
    void Raise(Sender& sender, const Args& args) {
        ++raising_;
        const std::size_t n = entries_.size();  // handlers added now wait for the next raise
        for (std::size_t i = 0; i < n; ++i) {
            if (!entries_[i].owner) continue;
            // A copy: a handler that subscribes may move the list under the one being called.
            Handler call = entries_[i].handler;
            call(sender, args);
        }
        --raising_;
        Compact();
    }
    std::size_t handlerCount() const {
        std::size_t n = 0;
        for (const Entry& e : entries_)
            if (e.owner) ++n;
        return n;
    }

  private:
    struct Entry {
        const void* owner;
        Handler handler;
    };
    std::vector<Entry> entries_;
    int raising_ = 0;

    void Compact() {
        if (raising_ > 0) return;
        std::erase_if(entries_, [](const Entry& e) { return e.owner == nullptr; });
    }
};

}  // namespace qw
