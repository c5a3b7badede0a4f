/*
 * Checks the event list through which ads tell their subscribers what happened: handlers are added
 * under an owner's address, raised in the order they were added and removed by that address. The
 * delicate case is a list that changes under its own raise, where a removed handler must be
 * skipped and a new one held back.
 */
#include "platform/sdk/ad_event.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace qw::test {
namespace {

struct Sender {};
struct Args {
    int value = 0;
};
using TestEvent = AdEvent<Sender, Args>;

TEST(AdEvent, HandlersRunInOrderAndLeaveByOwner) {
    TestEvent event;
    Sender sender;
    std::vector<int> heard;
    // Only the addresses matter: each int serves as an owner key for Add and Remove.
    int a = 0, b = 0;
    event.Add(&a, [&](Sender&, const Args& x) { heard.push_back(10 + x.value); });
    event.Add(&b, [&](Sender&, const Args& x) { heard.push_back(20 + x.value); });
    event.Raise(sender, {1});
    event.Remove(&a);
    event.Raise(sender, {2});
    EXPECT_EQ(heard, (std::vector<int>{11, 21, 22}));
    EXPECT_EQ(event.handlerCount(), 1u);
}

TEST(AdEvent, AHandlerMayUnsubscribeItselfOrAddOthersWhileRaised) {
    struct Scene {
        TestEvent event;
        std::vector<int> heard;
        int first = 0, second = 0, late = 0;
    } s;
    Sender sender;
    s.event.Add(&s.first, [&s](Sender&, const Args&) {
        s.heard.push_back(1);
        s.event.Remove(&s.first);
        s.event.Remove(&s.second);   // removed before its turn: not called
        for (int i = 0; i < 8; ++i)  // grows the list under the raise
            s.event.Add(&s.late, [&s](Sender&, const Args&) { s.heard.push_back(3); });
    });
    s.event.Add(&s.second, [&s](Sender&, const Args&) { s.heard.push_back(2); });
    s.event.Raise(sender, {});
    EXPECT_EQ(s.heard, std::vector<int>{1}) << "handlers added while raising wait for the next raise";
    s.event.Raise(sender, {});
    // One entry from the first raise plus eight from the late handlers, the two original owners
    // being gone by then.
    EXPECT_EQ(s.heard.size(), 9u);
    EXPECT_EQ(s.event.handlerCount(), 8u);
}

TEST(AdEvent, RaisingWithoutHandlersDoesNothing) {
    TestEvent event;
    Sender sender;
    event.Raise(sender, {});
    EXPECT_EQ(event.handlerCount(), 0u);
}

}  // namespace
}  // namespace qw::test
