/*
 * Plays small graphs through a real engine, a thirtieth of a second per frame, and checks the
 * state, clock, sprite, scale and rotation that come out. A test builds its object with
 * MakeAnimator, sets parameters and then calls Run to let frames pass. One transition at most is
 * taken in a frame, and the frame that enters a state leaves its clock at 0, so times in a state
 * count from the frame after.
 */
#include "platform/effects/animator.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "effects_fixture.hpp"
#include "platform/core/registry.hpp"
#include "platform/core/time.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/system/log.hpp"
#include "support/allocation_counter.hpp"

namespace qw::test {
namespace {

AnimatorControllerPtr Graph(const char* text) {
    return ReadAnimatorController(json::parse(text));
}

// A hopper: walks when fast, jumps when off the ground, flinches on a hit, then recovers.
const char* const kHopper = R"({
  "parameters": {"speed": 0, "grounded": true, "Hit": "trigger"},
  "defaultState": "idle",
  "states": [
    {"name": "idle", "frames": ["sprite:a", "sprite:b"], "frameRate": 10},
    {"name": "walk"},
    {"name": "jump"},
    {"name": "hurt", "frames": ["sprite:c", "sprite:d"], "frameRate": 4, "loop": false}
  ],
  "transitions": [
    {"from": "any", "to": "hurt", "conditions": [{"parameter": "Hit"}]},
    {"from": "any", "to": "jump", "conditions": [{"parameter": "grounded", "is": false}]},
    {"from": "idle", "to": "walk", "conditions": [{"parameter": "speed", "greater": 0.5}]},
    {"from": "walk", "to": "idle", "conditions": [{"parameter": "speed", "less": 0.5}]},
    {"from": "jump", "to": "idle", "conditions": [{"parameter": "grounded", "is": true}]},
    {"from": "hurt", "to": "idle", "exitTime": 1}
  ]
})";

class Animators : public EffectsTest {
  public:
    Animator& MakeAnimator(const char* graph, const std::function<void(Animator&)>& extra = nullptr) {
        // The object is created inactive, so the controller and whatever extra sets are in place
        // before ActivateCreated wakes the animator. FramesFollowTheFrameRate relies on this when
        // it looks at the sprite before any frame has run.
        GameObject& o = engine.world().CreateObject("Hopper", nullptr, false);
        o.AddComponent<SpriteRenderer>();
        Animator& a = *o.AddComponent<Animator>();
        a.controller = Graph(graph);
        if (extra) extra(a);
        engine.world().ActivateCreated(o);
        return a;
    }
    static std::string Shown(const Animator& a) {
        return a.gameObject().GetComponent<SpriteRenderer>()->sprite.name;
    }
};

TEST_F(Animators, TransitionTable) {
    struct Case {
        const char* name;
        std::function<void(Animator&)> act;  // then one frame
        const char* state;
    };
    using Steps = std::vector<std::function<void(Animator&)>>;
    // Chains steps into one act, so that a frame can run between two parameter changes. Without
    // that frame the case that leads back from "walk" would never have left "idle".
    auto to = [](Steps steps) {
        return [steps = std::move(steps)](Animator& a) {
            for (const auto& s : steps) s(a);
        };
    };
    auto frame = [this](Animator&) { Run(1); };
    // "hurt" lasts 0.5 s, two frames at 4 a second, so its exit time of 1 falls 15 engine frames
    // after it is entered. With the table's own last frame, Run(13) makes 14 frames, 0.467 s, too
    // early, and Run(15) makes 16, 0.533 s. When "Hit" and "grounded" both ask for a change,
    // "hurt" wins because its transition is listed first.
    const std::vector<Case> cases = {
        {"starts in the default state", [](Animator&) {}, "idle"},
        {"float above the threshold", [](Animator& a) { a.SetFloat("speed", 1); }, "walk"},
        {"float at the threshold is not above it", [](Animator& a) { a.SetFloat("speed", 0.5f); }, "idle"},
        {"float below the threshold leads back",
         to(Steps{[](Animator& a) { a.SetFloat("speed", 1); }, frame,
                  [](Animator& a) { a.SetFloat("speed", 0.2f); }}),
         "idle"},
        {"bool false from any state", [](Animator& a) { a.SetBool("grounded", false); }, "jump"},
        {"bool false from another state too",
         to(Steps{[](Animator& a) { a.SetFloat("speed", 1); }, frame,
                  [](Animator& a) { a.SetBool("grounded", false); }}),
         "jump"},
        {"bool true leads back",
         to(Steps{[](Animator& a) { a.SetBool("grounded", false); }, frame,
                  [](Animator& a) { a.SetBool("grounded", true); }}),
         "idle"},
        {"a trigger wins over later transitions",
         to(Steps{[](Animator& a) { a.SetTrigger("Hit"); },
                  [](Animator& a) { a.SetBool("grounded", false); }}),
         "hurt"},
        {"a reset trigger does nothing",
         to(Steps{[](Animator& a) { a.SetTrigger("Hit"); }, [](Animator& a) { a.ResetTrigger("Hit"); }}),
         "idle"},
        {"exit time not reached yet",
         to(Steps{[](Animator& a) { a.SetTrigger("Hit"); }, frame, [this](Animator&) { Run(13); }}), "hurt"},
        {"exit time reached",
         to(Steps{[](Animator& a) { a.SetTrigger("Hit"); }, frame, [this](Animator&) { Run(15); }}), "idle"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Animator& a = MakeAnimator(kHopper);
        c.act(a);
        Run(1);
        EXPECT_EQ(a.stateName(), c.state);
        Destroy(a.gameObject());
        Run(1);
    }
}

TEST_F(Animators, TriggerIsUsedOnceAndWaitsForItsTransition) {
    Animator& a = MakeAnimator(R"({
      "parameters": {"Go": "trigger", "ready": false},
      "states": [{"name": "wait"}, {"name": "set"}, {"name": "gone"}],
      "transitions": [
        {"from": "wait", "to": "set", "conditions": [{"parameter": "ready", "is": true}]},
        {"from": "set", "to": "gone", "conditions": [{"parameter": "Go"}]},
        {"from": "gone", "to": "set", "conditions": [{"parameter": "Go"}]}
      ]})");
    // No transition out of "wait" asks for "Go", so it stays set until "set" is reached. The way
    // back from "gone" asks for it too, so staying in "gone" shows that the first use cleared it.
    a.SetTrigger("Go");
    Run(3);
    EXPECT_EQ(a.stateName(), "wait");
    EXPECT_TRUE(a.GetBool("Go"));  // nothing has used it yet
    a.SetBool("ready", true);
    Run(1);
    EXPECT_EQ(a.stateName(), "set");
    Run(1);
    EXPECT_EQ(a.stateName(), "gone");
    EXPECT_FALSE(a.GetBool("Go"));
    Run(5);
    EXPECT_EQ(a.stateName(), "gone");  // used once, not twice
}

TEST_F(Animators, AnyStateRestartsItselfOnlyWhenAllowed) {
    const char* graph = R"({
      "parameters": {"on": true},
      "states": [{"name": "a", "frames": ["sprite:a"]}, {"name": "b", "frames": ["sprite:b"]}],
      "transitions": [{"from": "any", "to": "a", "conditions": [{"parameter": "on", "is": true}]%s}]})";
    // The graph text is a printf format whose one %s takes the extra field, so it can hold no
    // other percent sign.
    char plain[1024], self[1024];
    std::snprintf(plain, sizeof plain, graph, "");
    std::snprintf(self, sizeof self, graph, ", \"toSelf\": true");
    Animator& keeps = MakeAnimator(plain);
    Animator& restarts = MakeAnimator(self);
    Run(6);
    // The condition is true from the start. The plain animator does not enter "a" again and its
    // clock reaches 0.2 s, while the other goes from "a" to "a" in each frame and starts over at
    // 0.
    EXPECT_NEAR(keeps.stateTime(), 6 * kFrame, 1e-4);
    EXPECT_FLOAT_EQ(restarts.stateTime(), 0);
}

TEST_F(Animators, LoopingExitTimeComesOncePerPass) {
    Animator& a = MakeAnimator(R"({
      "parameters": {"leave": false},
      "states": [{"name": "spin", "rotation": [[0, 0], [1, 360]]}, {"name": "out"}],
      "transitions": [{"from": "spin", "to": "out", "exitTime": 0.5,
                       "conditions": [{"parameter": "leave", "is": true}]}]})");
    // An exit time is a moment to be crossed, not a mark that stays passed. "spin" lasts 1 s, so
    // the chances to leave come at 0.5 s, 1.5 s and so on. The first finds leave false and is
    // lost, and 48 frames, 1.6 s, are past the second.
    Run(20);  // past the half of the first pass, with leave still false
    a.SetBool("leave", true);
    Run(12);  // 1.07 s: the next half is yet to come
    EXPECT_EQ(a.stateName(), "spin");
    Run(4);  // 1.2 s
    EXPECT_EQ(a.stateName(), "spin");
    Run(12);  // past 1.5 s
    EXPECT_EQ(a.stateName(), "out");
}

TEST_F(Animators, FramesFollowTheFrameRate) {
    Animator& a = MakeAnimator(R"({
      "parameters": {"Once": "trigger"},
      "states": [
        {"name": "blink", "frames": ["sprite:a", "sprite:b"], "frameRate": 7},
        {"name": "once", "frames": ["sprite:c", "sprite:d"], "frameRate": 4, "loop": false}
      ],
      "transitions": [{"from": "blink", "to": "once", "conditions": [{"parameter": "Once"}]}]})");
    EXPECT_EQ(Shown(a), "a");  // shown as soon as it wakes
    std::vector<std::string> seen;
    // The frame shown is the time multiplied by 7, cut to a whole number and wrapped at 2: step 4
    // gives 0.93, still "a", step 5 gives 1.17, "b", and step 9 gives 2.1, which wraps to "a".
    for (int i = 0; i < 9; ++i) {
        Run(1);
        seen.push_back(Shown(a));
    }
    // 7 frames a second against 30: a frame lasts a little over four, and the pair loops.
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "a", "a", "a", "b", "b", "b", "b", "a"}));

    a.SetTrigger("Once");
    Run(1);
    EXPECT_EQ(Shown(a), "c");
    Run(8);
    EXPECT_EQ(Shown(a), "d");
    Run(60);  // long past its half second, a state that does not loop holds its last frame
    EXPECT_EQ(a.stateName(), "once");
    EXPECT_EQ(Shown(a), "d");
}

TEST_F(Animators, CurvesDriveScaleAndRotationOnlyWhereTheyExist) {
    const char* graph = R"({
      "parameters": {"big": false},
      "states": [
        {"name": "still"},
        {"name": "grow", "scaleY": [[0, 1], [1, 2]], "rotation": [[0, 0], [1, 90]], "loop": false}
      ],
      "transitions": [{"from": "still", "to": "grow", "conditions": [{"parameter": "big", "is": true}]}]})";
    GameObject& shownObj = engine.world().CreateObject("Visual");
    Animator& a = MakeAnimator(graph, [&](Animator& an) { an.target = shownObj.ref(); });
    shownObj.transform().SetLocalScale({-1.5f, 0.7f, 1});
    Run(5);
    EXPECT_EQ(shownObj.transform().localScale(), Vector3(-1.5f, 0.7f, 1));  // the code's scale stays
    a.SetBool("big", true);
    Run(1);
    Run(15);  // half a second into "grow"
    // The curve's value replaces the 0.7 and is not multiplied with it, while x keeps its -1.5
    // because "grow" has no scaleX.
    const Vector3 s = shownObj.transform().localScale();
    EXPECT_FLOAT_EQ(s.x, -1.5f);
    EXPECT_NEAR(s.y, 1.5f, 1e-3f);
    EXPECT_NEAR(shownObj.transform().localRotation().zDegrees(), 45, 1e-2f);
    Run(30);
    EXPECT_NEAR(shownObj.transform().localScale().y, 2, 1e-4f);  // held at the end
    EXPECT_EQ(a.transform().localScale(), Vector3(1, 1, 1));     // its own object is not the target
}

TEST_F(Animators, SpeedsScaleTheClock) {
    const char* graph = R"({"states": [{"name": "s", "speed": 2, "scaleX": [[0, 0], [10, 10]]}]})";
    Animator& a = MakeAnimator(graph, [](Animator& an) { an.speed = 0.5f; });
    Run(30);
    // The animator's 0.5 and the state's 2 multiply to 1, so 30 frames give one second; with only
    // one of them it would be 0.5 or 2. The last key lies at 10 s, which makes that second a tenth
    // of the state.
    EXPECT_NEAR(a.stateTime(), 1, 1e-4);
    EXPECT_NEAR(a.transform().localScale().x, 1, 1e-3f);
    EXPECT_NEAR(a.normalizedTime(), 0.1f, 1e-4f);
}

// Counts the animation events it receives.
class EventSink : public Component {
  public:
    int calls = 0;
    void Ping() { ++calls; }
    // An event holds its method as text, so "Ping" has to be tied to the member before an event
    // can reach it.
    static void Register() { Registry::Type<EventSink>("EventSink").Method("Ping", &EventSink::Ping); }
};

TEST_F(Animators, EventsCallMethodsOncePerPass) {
    EventSink::Register();
    Animator& a = MakeAnimator(R"({"states": [{"name": "s", "frames": ["sprite:a", "sprite:b"],
                                     "frameRate": 4, "events": [{"time": 0.25, "method": "Ping"}]}]})");
    // The sink joins after the animator has woken and still gets its calls. The state lasts 0.5 s,
    // so the event is due at 0.25 s and 0.75 s, which 8 frames (0.267 s) and 23 frames (0.767 s)
    // just pass.
    EventSink& sink = *a.gameObject().AddComponent<EventSink>();
    Run(7);  // 0.23 s
    EXPECT_EQ(sink.calls, 0);
    Run(1);
    EXPECT_EQ(sink.calls, 1);
    Run(15);  // 0.77 s: the second pass of 0.5 s has passed 0.75
    EXPECT_EQ(sink.calls, 2);
}

TEST_F(Animators, DisablingForgetsUnlessKept) {
    Animator& fresh = MakeAnimator(kHopper);
    Animator& kept = MakeAnimator(kHopper, [](Animator& a) { a.keepStateOnDisable = true; });
    for (Animator* a : {&fresh, &kept}) {
        a->SetBool("grounded", false);
        a->SetFloat("speed", 3);
    }
    Run(1);
    for (Animator* a : {&fresh, &kept}) {
        // No frame runs between the switching and the checks, so the reset comes from the
        // switching alone. It brings back the graph's own values, grounded true and speed 0, along
        // with the default state.
        a->gameObject().SetActive(false);
        a->gameObject().SetActive(true);
    }
    EXPECT_EQ(fresh.stateName(), "idle");
    EXPECT_TRUE(fresh.GetBool("grounded"));
    EXPECT_FLOAT_EQ(fresh.GetFloat("speed"), 0);
    EXPECT_EQ(kept.stateName(), "jump");
    EXPECT_FLOAT_EQ(kept.GetFloat("speed"), 3);
}

TEST_F(Animators, AnotherControllerStartsAfresh) {
    Animator& a = MakeAnimator(kHopper);
    a.SetFloat("speed", 2);
    Run(1);
    a.controller = Graph(R"({"parameters": {"size": 3}, "states": [{"name": "grow"}]})");
    EXPECT_EQ(a.stateName(), "");  // nothing of the old graph is read through the new one
    Run(1);
    EXPECT_EQ(a.stateName(), "grow");
    EXPECT_FLOAT_EQ(a.GetFloat("size"), 3);
    a.controller = nullptr;
    Run(1);
    EXPECT_EQ(a.stateName(), "");
}

TEST_F(Animators, UnknownParametersAreLoggedAndIgnored) {
    Debug::SetEcho(false);
    Debug::Clear();
    Animator& a = MakeAnimator(kHopper);
    a.SetFloat("grounded", 2);  // a bool, not a float
    a.SetBool("flying", true);
    a.SetTrigger("speed");
    EXPECT_FLOAT_EQ(a.GetFloat("nothing"), 0);
    EXPECT_TRUE(a.GetBool("grounded"));
    // Four calls name a missing parameter or one of another kind; GetBool on "grounded" is right
    // and adds nothing. GetFloat was the last to fail, so its message is the newest line.
    EXPECT_EQ(Debug::ErrorCount(), 4u);
    EXPECT_NE(Debug::Lines(1)[0].find("Animator on Hopper: no float parameter \"nothing\""),
              std::string::npos);
    Run(1);
    EXPECT_EQ(a.stateName(), "idle");
    Debug::Clear();
    Debug::SetEcho(true);
}

TEST_F(Animators, StoppedClockFreezes) {
    Animator& a = MakeAnimator(kHopper);
    Run(4);
    // With no time passing, transitions wait as well, and the trigger is kept until the clock runs
    // again. The scale is global, so it has to go back to 1 for later tests.
    Time::SetTimeScale(0);
    a.SetTrigger("Hit");
    Run(10);
    EXPECT_EQ(a.stateName(), "idle");
    EXPECT_NEAR(a.stateTime(), 4 * kFrame, 1e-4);
    Time::SetTimeScale(1);
    Run(1);
    EXPECT_EQ(a.stateName(), "hurt");
}

TEST_F(Animators, SteadyPlayAllocatesNothing) {
    std::vector<Animator*> all;
    for (int i = 0; i < 10; ++i) all.push_back(&MakeAnimator(kHopper));
    auto drive = [&](int frames) {
        for (int f = 0; f < frames; ++f) {
            for (Animator* a : all) {
                // The speed flips every 10 frames, the ground is lost for one frame in 15 and a
                // hit lands on every 40th, so all four states come up within the first 80 frames.
                a->SetFloat("speed", f % 20 < 10 ? 1.0f : 0.0f);
                a->SetBool("grounded", f % 15 != 0);
                if (f % 40 == 0) a->SetTrigger("Hit");
            }
            Run(1);
        }
    };
    drive(80);  // every state and frame shown once
    AllocationCounter counter;
    drive(300);
    EXPECT_EQ(counter.Count(), 0u);
}

}  // namespace
}  // namespace qw::test
