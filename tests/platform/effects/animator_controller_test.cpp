/*
 * Puts graph descriptions through CheckAnimatorController, which answers with nothing for a good
 * graph or with a message that leads to the faulty place. A graph that passes goes on to
 * ReadAnimatorController, and DumpAnimatorController must turn the result back into the same JSON.
 * In the graph that was read, the default state and the ends of transitions are indices where the
 * text has names, so the last checks look at those numbers.
 */
#include "platform/effects/animator_controller.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qw::test {
namespace {

// Knows the sprites "a" and "b".
class TwoSprites : public LoadContext {
  public:
    bool HasAsset(std::string_view kind, std::string_view name) const override {
        // Both parts must match, so "sprite:zz" has the right kind and still counts as missing.
        return kind == "sprite" && (name == "a" || name == "b");
    }
};

TEST(AnimatorControllers, BadGraphsSayWhereAndWhat) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Positions in the messages count from 0, so "states[1]" is the second state and "item 1" the
    // second frame. The transition without "from" is given an exit time, because otherwise it
    // would also break the rule that it needs conditions or an exit time. The "stats" case breaks
    // two rules, a strange field and no states, and the strange field is the one reported.
    const std::vector<Case> cases = {
        {R"([])", "expected {\"parameters\": ..., \"states\": [...], \"transitions\": [...]}"},
        {R"({"stats": []})", "unknown field \"stats\""},
        {R"({"states": []})", "states: expected an array of at least one state"},
        {R"({"parameters": {"x": "float"}, "states": [{"name": "s"}]})",
         "parameters.x: expected a number, true/false or \"trigger\""},
        {R"({"states": [{"frames": []}]})", "states[0]: name: expected a name"},
        {R"({"states": [{"name": "any"}]})",
         "states[0]: name: \"any\" stands for every state in transitions"},
        {R"({"states": [{"name": "s"}, {"name": "s"}]})", "states[1]: a second state named \"s\""},
        {R"({"states": [{"name": "s", "frames": ["sprite:a", "sprite:zz"]}]})",
         "states[0]: frames: item 1: missing sprite zz"},
        {R"({"states": [{"name": "s", "frames": [null]}]})", "states[0]: frames: a frame needs a sprite"},
        {R"({"states": [{"name": "s", "frameRate": 0}]})",
         "states[0]: frameRate: expected frames per second above 0"},
        {R"({"states": [{"name": "s", "scaleY": [[0, 1], [-1, 2]]}]})",
         "states[0]: scaleY: key 1: time goes back"},
        {R"({"states": [{"name": "s", "colour": 1}]})", "states[0]: unknown field \"colour\""},
        {R"({"states": [{"name": "s", "events": [{"time": 1}]}]})",
         "states[0]: events[0].method: expected a method name"},
        {R"({"defaultState": "t", "states": [{"name": "s"}]})", "defaultState: expected the name of a state"},
        {R"({"states": [{"name": "s"}], "transitions": [{"from": "s", "to": "t", "exitTime": 1}]})",
         "transitions[0]: to: expected a state name"},
        {R"({"states": [{"name": "s"}], "transitions": [{"to": "s", "exitTime": 1}]})",
         "transitions[0]: from: expected a state name or \"any\""},
        {R"({"states": [{"name": "s"}], "transitions": [{"from": "s", "to": "s"}]})",
         "transitions[0]: needs conditions or an exit time"},
        {R"({"states": [{"name": "s"}], "transitions": [{"from": "s", "to": "s", "conditions": [{"parameter": "q"}]}]})",
         "transitions[0]: conditions[0]: parameter: no parameter \"q\""},
        {R"({"parameters": {"v": 0}, "states": [{"name": "s"}],
             "transitions": [{"from": "s", "to": "s", "conditions": [{"parameter": "v"}]}]})",
         "transitions[0]: conditions[0]: float \"v\": expected \"greater\" or \"less\""},
        {R"({"parameters": {"on": true}, "states": [{"name": "s"}],
             "transitions": [{"from": "s", "to": "s", "conditions": [{"parameter": "on", "greater": 0}]}]})",
         "transitions[0]: conditions[0]: bool \"on\": expected \"is\": true or false"},
        {R"({"parameters": {"Go": "trigger"}, "states": [{"name": "s"}],
             "transitions": [{"from": "s", "to": "s", "conditions": [{"parameter": "Go", "is": true}]}]})",
         "transitions[0]: conditions[0]: trigger \"Go\": takes no comparison"},
        {R"({"states": [{"name": "s"}], "transitions": [{"from": "s", "to": "s", "exitTime": -0.5}]})",
         "transitions[0]: exitTime: expected a share of the state's length, 0 or more"},
    };
    const TwoSprites ctx;
    // The check returns an optional string, and an empty one equals no text, so a bad graph that
    // gets through fails its case.
    for (const auto& c : cases)
        EXPECT_EQ(CheckAnimatorController(json::parse(c.text), ctx), c.error) << c.text;
}

TEST(AnimatorControllers, ReadsWhatItWritesBack) {
    // The comparison below is exact, so the text spells out frames, frameRate, loop and speed for
    // both states, even an empty frame list, and leaves out curves, events and toSelf where they
    // are unused. The dump has to make the same choices, and the plain 15 for rotation has to come
    // back as a number, not as a list of keys.
    const json j = json::parse(R"({
      "parameters": {"speed": 0.5, "grounded": true, "Hit": "trigger"},
      "defaultState": "walk",
      "states": [
        {"name": "idle", "frames": ["sprite:a", "sprite:b"], "frameRate": 8, "loop": true, "speed": 1},
        {"name": "walk", "frames": [], "frameRate": 12, "loop": false, "speed": 2,
         "scaleX": [[0, 1], [0.5, 2]], "rotation": 15, "events": [{"time": 0.25, "method": "Step"}]}
      ],
      "transitions": [
        {"from": "any", "to": "idle", "conditions": [{"parameter": "Hit"}], "toSelf": true},
        {"from": "walk", "to": "idle", "exitTime": 0.75,
         "conditions": [{"parameter": "speed", "less": 0.125}, {"parameter": "grounded", "is": false}]}
      ]})");
    const TwoSprites ctx;
    ASSERT_EQ(CheckAnimatorController(j, ctx), std::nullopt);
    const AnimatorControllerPtr c = ReadAnimatorController(j);
    EXPECT_EQ(DumpAnimatorController(*c), j);

    EXPECT_EQ(c->defaultState, 1);
    EXPECT_EQ(c->FindParameter("grounded"), 1);  // in name order: "Hit", "grounded", "speed"
    EXPECT_EQ(c->FindState("nope"), -1);
    EXPECT_FLOAT_EQ(c->states[0].length, 0.25f);  // two frames at eight a second
    // The last scaleX key lies at 0.5, beyond the event at 0.25, and there are no frames to add
    // time.
    EXPECT_FLOAT_EQ(c->states[1].length, 0.5f);   // the curve is the longest part
    const AnimatorTransition& t = c->transitions[1];
    EXPECT_EQ(t.from, 1);
    ASSERT_EQ(t.conditions.size(), 2u);
    EXPECT_EQ(t.conditions[0].mode, AnimatorConditionMode::Less);
    EXPECT_EQ(t.conditions[1].mode, AnimatorConditionMode::False);
    // "any" has no single state behind it, so a constant stands in for the index.
    EXPECT_EQ(c->transitions[0].from, AnimatorTransition::kAnyState);
}

}  // namespace
}  // namespace qw::test
