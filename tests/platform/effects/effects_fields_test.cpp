// The value types that effect prefabs are written with: curves, ranges, bursts.
#include <gtest/gtest.h>

#include <vector>

#include "platform/effects/curve.hpp"
#include "platform/effects/float_range.hpp"
#include "platform/effects/particle_burst.hpp"

namespace qw::test {
namespace {

TEST(EffectFields, CurveEvaluatesByStraightLines) {
    // Between two keys the value is mixed by time: at 2, halfway from 10 to 0, it is 5, and at
    // 0.999 it is still on its way to 3. An empty curve gives 0 at the time tried here, a constant
    // ignores the time, and the length is the time of the last key.
    const Curve c({{0, 1}, {1, 3}, {1, 10}, {3, 0}});
    struct Case {
        float time, value;
    };
    const std::vector<Case> cases = {
        {-5, 1},  // held before the first key
        {0, 1},           {0.25f, 1.5f}, {0.5f, 2},
        {0.999f, 2.998f}, {1, 10},                // two keys at one time: a jump, the later one wins
        {2, 5},           {3, 0},        {9, 0},  // held after the last key
    };
    for (const auto& k : cases) EXPECT_NEAR(c.Evaluate(k.time), k.value, 1e-4f) << "at " << k.time;
    EXPECT_FLOAT_EQ(Curve().Evaluate(1), 0);
    EXPECT_FLOAT_EQ(Curve::Constant(4).Evaluate(100), 4);
    EXPECT_FLOAT_EQ(c.length(), 3);
}

// Checked, read and written back: the same JSON comes out.
template <class T>
T RoundTrip(const char* text) {
    const LoadContext ctx;
    const json j = json::parse(text);
    EXPECT_EQ(FieldTraits<T>::check(j, ctx), std::nullopt) << text;
    T v{};
    FieldTraits<T>::assign(v, j, ctx);
    // Comparing with the parsed text pins the form as well as the values: a constant curve has to
    // come back as one number, not as a list of keys.
    EXPECT_EQ(FieldTraits<T>::dump(v), j) << text;
    return v;
}

TEST(EffectFields, ValuesReadBackAsWritten) {
    EXPECT_FLOAT_EQ(RoundTrip<Curve>("2.5").Evaluate(7), 2.5f);
    EXPECT_FLOAT_EQ(RoundTrip<Curve>("[[0, 0], [0.5, 2], [1, 0]]").Evaluate(0.25f), 1);
    EXPECT_EQ(RoundTrip<FloatRange>("3"), FloatRange(3));
    EXPECT_EQ(RoundTrip<FloatRange>("[1, 4]"), FloatRange(1, 4));
    // A single count fills both ends, 8 and 8, and equal ends are written as one number again,
    // while 2 and 5 stay a pair.
    EXPECT_EQ(RoundTrip<ParticleBurst>(R"({"time": 0.5, "count": 8})"), (ParticleBurst{0.5f, 8, 8}));
    EXPECT_EQ(RoundTrip<ParticleBurst>(R"({"time": 0, "count": [2, 5]})"), (ParticleBurst{0, 2, 5}));
}

TEST(EffectFields, BadValuesSayWhatIsWrong) {
    const LoadContext ctx;
    struct Case {
        // A plain function pointer lets one table hold the checks of different value types.
        std::optional<std::string> (*check)(const json&, const LoadContext&);
        const char* text;
        const char* error;
    };
    // Keys count from 0, so in the curve that goes back the key at 0.5 is key 2, refused because
    // it follows the one at 1. The count [5, 2] is refused for its order, though each number would
    // do by itself.
    const std::vector<Case> cases = {
        {FieldTraits<Curve>::check, "\"up\"", "expected a number or [[time, value], ...]"},
        {FieldTraits<Curve>::check, "[]", "expected a number or [[time, value], ...]"},
        {FieldTraits<Curve>::check, "[[0, 1], [2]]", "key 1: expected a number or [[time, value], ...]"},
        {FieldTraits<Curve>::check, "[[0, 1], [1, 2], [0.5, 3]]", "key 2: time goes back"},
        {FieldTraits<FloatRange>::check, "[1, 2, 3]", "expected a number or [min, max]"},
        {FieldTraits<ParticleBurst>::check, "5", "expected {\"time\": seconds, \"count\": n or [min, max]}"},
        {FieldTraits<ParticleBurst>::check, R"({"time": 0})", "count: missing"},
        {FieldTraits<ParticleBurst>::check, R"({"count": -1})",
         "count: expected a whole number from 0, or [min, max]"},
        {FieldTraits<ParticleBurst>::check, R"({"count": [5, 2]})",
         "count: expected a whole number from 0, or [min, max]"},
        {FieldTraits<ParticleBurst>::check, R"({"time": -1, "count": 1})",
         "time: expected seconds, 0 or more"},
        {FieldTraits<ParticleBurst>::check, R"({"count": 1, "when": 2})", "unknown field \"when\""},
    };
    for (const auto& c : cases) EXPECT_EQ(c.check(json::parse(c.text), ctx), c.error) << c.text;
}

}  // namespace
}  // namespace qw::test
