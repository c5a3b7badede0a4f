#include "platform/sdk/completion_queue.hpp"

#include <utility>

namespace qw {

CompletionQueue::CompletionQueue(std::size_t expectedPerFrame) {
    pending_.reserve(expectedPerFrame);
    delivering_.reserve(expectedPerFrame);
}

void CompletionQueue::Post(ResultHandler handler, Outcome outcome, int delayPumps) {
    pending_.push_back(Entry{std::move(handler), std::move(outcome), delayPumps < 0 ? 0 : delayPumps});
}

void CompletionQueue::Post(ResultHandler handler, bool ok, int delayPumps) {
    Post(std::move(handler), Outcome([ok] { return ok; }), delayPumps);
}

void CompletionQueue::Pump() {
    if (pumping_) return;
    pumping_ = true;
    // Handlers may post again; those land in pending_, which is no longer the list being walked.
    delivering_.swap(pending_);
    std::size_t next = 0;
    // A throwing handler must not lose the handlers behind it nor leave the queue stuck.
    struct Finish {
        CompletionQueue& queue;
        std::size_t& next;
        ~Finish() {
            for (std::size_t i = next; i < queue.delivering_.size(); ++i)
                queue.pending_.push_back(std::move(queue.delivering_[i]));
            queue.delivering_.clear();
            queue.pumping_ = false;
        }
    } finish{*this, next};
    while (next < delivering_.size()) {
        Entry& entry = delivering_[next++];
        if (entry.pumpsLeft > 0) {
            --entry.pumpsLeft;
            pending_.push_back(std::move(entry));
            continue;
        }
        const bool ok = entry.outcome ? entry.outcome() : false;
        if (entry.handler) entry.handler(ok);
    }
}

}  // namespace qw
