/*
 * Checks a queue that holds result handlers until Pump is called, so that no caller hears its
 * answer inside the call that asked. The tests post handlers that write to a log, pump, and
 * compare the log: posting order is kept, a delay is counted in pumps, and an outcome given as a
 * function is worked out late. The later tests cover handlers that post, pump or throw while the
 * queue is being pumped.
 */
#include "platform/sdk/completion_queue.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace {

struct Delivery {
    int tag;
    bool ok;
    bool operator==(const Delivery&) const = default;
};

// The handler keeps a reference to the log, so the log must still exist when the queue is pumped.
qw::ResultHandler Record(std::vector<Delivery>& log, int tag) {
    return [&log, tag](bool ok) { log.push_back({tag, ok}); };
}

TEST(CompletionQueue, DeliversOnlyWhenPumpedInPostingOrder) {
    qw::CompletionQueue queue;
    std::vector<Delivery> log;
    queue.Post(Record(log, 1), true);
    queue.Post(Record(log, 2), false);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(queue.Pending(), 2u);
    queue.Pump();
    EXPECT_EQ(log, (std::vector<Delivery>{{1, true}, {2, false}}));
    queue.Pump();
    EXPECT_EQ(log.size(), 2u);
}

TEST(CompletionQueue, DelayedHandlersWaitTheirPumps) {
    struct Case {
        int delay;
        int deliveredAtPump;  // 1-based
    };
    // A delay of n arrives on pump n + 1, so 3 comes on the fourth. A negative delay counts as
    // none, so -2 comes on the first.
    for (const Case c : {Case{0, 1}, Case{1, 2}, Case{3, 4}, Case{-2, 1}}) {
        qw::CompletionQueue queue;
        std::vector<Delivery> log;
        queue.Post(Record(log, 7), true, c.delay);
        int pump = 0;
        // The cap turns a handler that never arrives into a failed comparison instead of an
        // endless loop.
        while (log.empty() && pump < 10) {
            queue.Pump();
            ++pump;
        }
        EXPECT_EQ(pump, c.deliveredAtPump) << "delay " << c.delay;
    }
}

TEST(CompletionQueue, OutcomeIsWorkedOutAtDelivery) {
    qw::CompletionQueue queue;
    std::vector<Delivery> log;
    bool decided = false;
    queue.Post(Record(log, 1), qw::CompletionQueue::Outcome([&decided] { return decided; }));
    decided = true;
    queue.Pump();
    EXPECT_EQ(log, (std::vector<Delivery>{{1, true}}));
}

TEST(CompletionQueue, HandlersPostedWhilePumpingWaitForTheNextPump) {
    qw::CompletionQueue queue;
    std::vector<Delivery> log;
    queue.Post(
        [&](bool) {
            log.push_back({1, true});
            queue.Post(Record(log, 2), true);
            queue.Pump();  // nested: ignored
        },
        true);
    queue.Pump();
    EXPECT_EQ(log, (std::vector<Delivery>{{1, true}}));
    queue.Pump();
    EXPECT_EQ(log, (std::vector<Delivery>{{1, true}, {2, true}}));
}

TEST(CompletionQueue, AThrowingHandlerKeepsTheOnesBehindIt) {
    qw::CompletionQueue queue;
    std::vector<Delivery> log;
    queue.Post([](bool) { throw std::runtime_error("handler failed"); }, true);
    queue.Post(Record(log, 2), true);
    EXPECT_THROW(queue.Pump(), std::runtime_error);
    EXPECT_TRUE(log.empty());
    // The handler that threw has already left the queue, so this pump goes straight to the one
    // behind it.
    queue.Pump();
    EXPECT_EQ(log, (std::vector<Delivery>{{2, true}}));
}

TEST(CompletionQueue, EmptyHandlerIsSkipped) {
    qw::CompletionQueue queue;
    queue.Post(nullptr, true);
    EXPECT_NO_THROW(queue.Pump());
    EXPECT_EQ(queue.Pending(), 0u);
}

}  // namespace
