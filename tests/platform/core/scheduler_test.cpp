/*
 * Runs delayed calls, coroutine routines, messages and events against a real engine whose clock
 * moves in frames of 1/30 s. Tests start something on a probe, advance game time with Run, and
 * then look at the ping count, a log or the journal. Timed work depends on the time scale and on
 * its object staying active, so several cases pause the clock or deactivate and destroy the owner
 * midway.
 */
#include <gtest/gtest.h>

#include "platform/core/event.hpp"
#include "platform/core/routine.hpp"
#include "platform/core/routine_frames.hpp"
#include "platform/core/time.hpp"
#include "platform/engine/engine.hpp"
#include "probe.hpp"

namespace qw::test {
namespace {

class Timed : public ProbeTest {
  protected:
    // The probe wakes before it has its label, so its Awake line reads "?". The tests here look at
    // pings, not at Awake.
    Probe& Spawn(const std::string& label) {
        GameObject& o = world.CreateObject(label);
        auto* p = o.AddComponent<Probe>();
        p->label = label;
        return *p;
    }
    void Run(double seconds) {
        // Adding 0.5 rounds to the nearest frame, so 0.4 s gives 12 frames even if the product
        // falls slightly short of 12.
        for (int i = 0; i < static_cast<int>(seconds * 30 + 0.5); ++i) engine.Frame(kFrame);
    }
};

TEST_F(Timed, DelayedAndRepeatingCallsRunOnGameTime) {
    Probe& p = Spawn("p");
    p.Invoke("Ping", 0.5f);
    Run(0.4);
    EXPECT_EQ(p.pings, 0);
    Run(0.2);
    EXPECT_EQ(p.pings, 1);
    Run(1);
    EXPECT_EQ(p.pings, 1);

    p.InvokeRepeating("Ping", 0.1f, 0.25f);
    Run(1.05);  // at 0.1, 0.35, 0.6, 0.85
    // One ping from the first call plus these four; the fifth repeat would be due at 1.1, after
    // the run has ended.
    EXPECT_EQ(p.pings, 5);
    EXPECT_TRUE(p.IsInvoking("Ping"));
    p.CancelInvoke();
    Run(1);
    EXPECT_EQ(p.pings, 5);
    // An unknown method name fails right at the call, not when the delay runs out.
    EXPECT_THROW(p.Invoke("NoSuchMethod", 1), std::logic_error);
}

TEST_F(Timed, NothingComesDueWhileTheTimeScaleIsZero) {
    Probe& p = Spawn("p");
    p.Invoke("Ping", 0.1f);
    Time::SetTimeScale(0);
    // Even a delay of zero waits for the clock to move. Both calls then arrive once the scale is
    // back at 1, which makes two pings.
    p.Invoke("Ping", 0);
    Run(2);
    EXPECT_EQ(p.pings, 0);
    Time::SetTimeScale(1);
    Run(0.2);
    EXPECT_EQ(p.pings, 2);
}

TEST_F(Timed, CallsAndRoutinesEndWhenTheObjectGoesInactiveOrIsDestroyed) {
    Probe& a = Spawn("a");
    Probe& b = Spawn("b");
    a.Invoke("Ping", 0.2f);
    b.Invoke("Ping", 0.2f);
    int steps = 0;
    // The reference to steps lives in the lambda object and not in the coroutine frame, so the
    // lambda must outlive the routines it starts. The loop has no end of its own; the owner going
    // inactive has to stop it.
    auto routine = [&steps]() -> Routine {
        for (;;) {
            ++steps;
            co_await WaitForSeconds(0.1f);
        }
    };
    a.StartRoutine(routine());
    EXPECT_EQ(steps, 1);  // runs to its first wait at once
    a.gameObject().SetActive(false);
    world.Destroy(b.gameObject());
    Run(1);
    // Activating the object again must not revive what was cancelled: the call stays lost and the
    // routine stays at its first step.
    a.gameObject().SetActive(true);
    Run(1);
    EXPECT_EQ(a.pings, 0);
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(world.scheduler().liveRoutines(), 0u);
}

TEST_F(Timed, RoutinesWaitOnGameTimeAndMayOverlap) {
    Probe& p = Spawn("p");
    std::vector<std::string> log;
    // id is taken by value, so each routine keeps its own copy across the waits.
    auto routine = [&log](std::string id) -> Routine {
        log.push_back(id + "0");
        co_await WaitForSeconds(1.5f);
        log.push_back(id + "1");
        co_await WaitForSeconds(0);
        log.push_back(id + "2");
    };
    p.StartRoutine(routine("a"));
    Run(0.5);
    p.StartRoutine(routine("b"));
    Time::SetTimeScale(0);
    Run(5);
    EXPECT_EQ(log, (Lines{"a0", "b0"}));
    Time::SetTimeScale(1);
    // The pause adds nothing, so a stands at about 1.6 s and is past its 1.5 s wait, while b,
    // started half a second later, stands at 1.1 s.
    Run(1.1);
    EXPECT_EQ(log, (Lines{"a0", "b0", "a1", "a2"}));
    Run(0.5);
    EXPECT_EQ(log, (Lines{"a0", "b0", "a1", "a2", "b1", "b2"}));
}

// A routine started again and again, as a wait begun every frame is, takes the frame a finished
// one gave back instead of allocating a new one.
TEST_F(Timed, FinishedRoutinesGiveTheirFramesToTheNextOnes) {
    Probe& p = Spawn("p");
    int steps = 0;
    auto wait = [&steps]() -> Routine {
        co_await WaitForSeconds(0.1f);
        ++steps;
    };
    // All five wait at the same time, so none can reuse another's frame and five are given back at
    // the end.
    for (int i = 0; i < 5; ++i) p.StartRoutine(wait());
    Run(1);
    ASSERT_EQ(steps, 5);
    // Earlier routines may have left frames here as well, so the checks below compare with this
    // count instead of fixed numbers.
    const std::size_t kept = RoutineFrames::Kept();
    EXPECT_GE(kept, 5u) << "the five frames wait to be taken again";
    for (int i = 0; i < 5; ++i) p.StartRoutine(wait());
    EXPECT_EQ(RoutineFrames::Kept(), kept - 5) << "the next five take them";
    Run(1);
    EXPECT_EQ(steps, 10) << "and run to their end";
    EXPECT_EQ(RoutineFrames::Kept(), kept);
}

TEST_F(Timed, ARoutineMayDeactivateItsOwnObject) {
    Probe& p = Spawn("p");
    bool after = false;
    auto routine = [&]() -> Routine {
        co_await WaitForSeconds(0.1f);
        p.gameObject().SetActive(false);
        after = true;  // the step in progress finishes
        co_await WaitForSeconds(0.1f);
        ADD_FAILURE() << "resumed on an inactive object";
    };
    p.StartRoutine(routine());
    // Long enough to pass the second wait too, so a routine that was still alive would reach the
    // failure.
    Run(1);
    EXPECT_TRUE(after);
    EXPECT_EQ(world.scheduler().liveRoutines(), 0u);
}

TEST_F(Timed, MessagesReachComponentsThatHaveTheMethod) {
    Probe& p = Spawn("p");
    struct Silent : Component {};
    p.gameObject().AddComponent<Silent>();
    SendMessage(p.gameObject(), "PingWith", Value{3});
    // A message nobody handles is dropped quietly, unlike Invoke, which throws for an unknown
    // name.
    SendMessage(p.gameObject(), "Unknown", Value{1});
    EXPECT_EQ(Filter({"Ping3"}), (Lines{"p:Ping3"}));
}

TEST_F(Timed, EventsRunInOrderAndSkipDestroyedHandlers) {
    static Event changed;
    // The event is static and outlives the test's world, so it is emptied both before use and at
    // the end.
    changed.Clear();
    changed.Raise();  // no handlers: nothing happens
    Probe& a = Spawn("a");
    Probe& b = Spawn("b");
    Probe& c = Spawn("c");
    // b is added ahead of a although it was spawned later, which shows that handlers run in the
    // order they were added.
    changed.Add(&b, &Probe::Ping);
    changed.Add(&a, &Probe::Ping);
    changed.Add(&c, &Probe::Ping);
    changed.Remove(&c, &Probe::Ping);
    changed.Raise();
    EXPECT_EQ(Filter({"Ping"}), (Lines{"b:Ping", "a:Ping"}));
    world.Destroy(b.gameObject());
    engine.Frame(kFrame);
    Journal().clear();
    changed.Raise();
    EXPECT_EQ(Filter({"Ping"}), (Lines{"a:Ping"}));
    // b was destroyed without being removed from the event, and its entry is gone from the count
    // after the raise.
    EXPECT_EQ(changed.handlerCount(), 1u);
    changed.Clear();
}

TEST_F(Timed, InstanceLookupFindsTheSingleLiveComponent) {
    EXPECT_EQ(world.FindObjectOfType<Probe>(), nullptr);
    Probe& p = Spawn("p");
    EXPECT_EQ(world.FindObjectOfType<Probe>(), &p);
    // The name is the one Probe was registered under in SetUp, and both kinds of lookup must give
    // the same component.
    EXPECT_EQ(world.FindComponentByTypeName("Probe"), &p);
}

}  // namespace
}  // namespace qw::test
