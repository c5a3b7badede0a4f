// A touch as the one argument of a message or a scripted call.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/field_traits.hpp"
#include "platform/core/touch.hpp"
#include "platform/core/value.hpp"

namespace qw {
namespace {

TEST(TouchValue, ScriptsSpellATouchLikeTheirTouchStep) {
    const struct {
        // Each text is valid JSON, so a false row means the touch was refused, not that the syntax
        // broke.
        const char* text;
        bool ok;
    } cases[] = {
        {R"({"id": 2, "phase": "moved", "pos": [10, 20.5]})", true},
        {R"({"id": 0, "phase": "cancelled", "pos": [0, 0]})", true},
        {R"({"phase": "moved", "pos": [10, 20]})", false},
        {R"({"id": -1, "phase": "moved", "pos": [10, 20]})", false},
        {R"({"id": 1.5, "phase": "moved", "pos": [10, 20]})", false},
        {R"({"id": 1, "phase": "wiggled", "pos": [10, 20]})", false},
        {R"({"id": 1, "phase": "moved", "pos": [10]})", false},
        {R"({"id": 1, "phase": "moved", "pos": [10, "up"]})", false},
        {R"([1, "moved", [10, 20]])", false},
        {"null", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The parse reports a bad touch by an empty result; a throw would fail the test.
        EXPECT_EQ(ValueTraits<Touch>::parse(json::parse(c.text)).has_value(), c.ok);
    }
    // Relies on the first row staying the moved touch with id 2, as its values are spelled out
    // below.
    const auto parsed = ValueTraits<Touch>::parse(json::parse(cases[0].text));
    ASSERT_TRUE(parsed);
    // 20.5 is exact in a float, so plain equality is enough.
    EXPECT_EQ(ValueTraits<Touch>::from(*parsed), (Touch{2, {10, 20.5f}, TouchPhase::Moved}));
    EXPECT_EQ(ValueTraits<Touch>::from(Value{3}), Touch{}) << "anything else is a default touch";
}

TEST(TouchValue, EveryPhaseNameReadsBack) {
    // The phases are listed by hand, so a new one is covered only once it is added here.
    for (TouchPhase p : {TouchPhase::Began, TouchPhase::Moved, TouchPhase::Stationary, TouchPhase::Ended,
                         TouchPhase::Canceled})
        EXPECT_EQ(TouchPhaseByName(TouchPhaseName(p)), p) << TouchPhaseName(p);
}

}  // namespace
}  // namespace qw
