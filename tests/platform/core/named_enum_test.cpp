/*
 * Checks the JSON conversion of enumerations that have a table of names, first on a small
 * enumeration of its own and then on those used by scenes. Input goes through check, which returns
 * an error text or nullopt, and assign, which stores the value; dump turns it back into JSON. A
 * name or its number is accepted, and anything else must leave the target unchanged.
 */
#include "platform/core/named_enum.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "platform/physics/rigidbody_type2d.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/text_anchor.hpp"
#include "platform/ui/image.hpp"

namespace qw::test {
namespace {

enum class Tide { Low, Mid, High };
// A name's place in the list is its number, so the order must match the enumerators: "Mid" at
// index 1 is Tide::Mid.
constexpr EnumNames<Tide, 3> kTideNames{"Tide", {"Low", "Mid", "High"}};
using TideTraits = NamedEnumTraits<kTideNames>;

const LoadContext kNoScene;

TEST(NamedEnum, ReadsTheNameOrTheNumber) {
    struct Case {
        const char* name;
        json in;
        Tide out;
    };
    // The JSON library stores signed and unsigned integers as different kinds. A number built from
    // an int is signed and a parsed "1" is unsigned, so both paths need a case.
    const Case cases[] = {
        {"first name", "Low", Tide::Low},
        {"last name", "High", Tide::High},
        {"signed zero", json(0), Tide::Low},
        {"signed last", json(2), Tide::High},
        {"parsed number (unsigned)", json::parse("1"), Tide::Mid},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TideTraits::check(c.in, kNoScene), std::nullopt);
        // Starts from a value other than the expected one, so an assign that does nothing fails
        // the test.
        Tide t = c.out == Tide::Low ? Tide::High : Tide::Low;
        TideTraits::assign(t, c.in, kNoScene);
        EXPECT_EQ(t, c.out);
    }
}

TEST(NamedEnum, RejectsAnythingElseListingNamesAndNumbers) {
    struct Case {
        const char* name;
        json in;
    };
    // The big numbers guard against narrowing before the range check: 2^32 cut to 32 bits is 0 and
    // would pass as "Low". A float is refused even when whole, and a bool is not taken as 0 or 1.
    const Case cases[] = {
        {"unknown name", "Ebb"},
        {"other case", "low"},
        {"empty name", ""},
        {"one past the end", json(3)},
        {"negative", json(-1)},
        {"most negative", json(std::numeric_limits<std::int64_t>::min())},
        {"wraps to 0 as 32 bits", json(std::int64_t{1} << 32)},
        {"largest unsigned", json(std::numeric_limits<std::uint64_t>::max())},
        {"whole float", json(1.0)},
        {"bool", json(true)},
        {"null", json(nullptr)},
        {"array", json::array({"Low"})},
        {"object", json::object({{"Low", 0}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TideTraits::check(c.in, kNoScene),
                  "expected \"Low\", \"Mid\" or \"High\" (or a number from 0 to 2)");
        // Mid is neither the first value nor the last, so falling back to zero or clamping to the
        // end would show.
        Tide t = Tide::Mid;
        TideTraits::assign(t, c.in, kNoScene);
        EXPECT_EQ(t, Tide::Mid);
    }
}

TEST(NamedEnum, DumpsTheNameAndReadsItBack) {
    EXPECT_STREQ(TideTraits::name(), "Tide");
    for (Tide t : {Tide::Low, Tide::Mid, Tide::High}) {
        const json j = TideTraits::dump(t);
        ASSERT_TRUE(j.is_string()) << j;
        EXPECT_EQ(j, kTideNames.names[static_cast<std::size_t>(t)]);
        Tide back = t == Tide::Low ? Tide::High : Tide::Low;
        TideTraits::assign(back, j, kNoScene);
        EXPECT_EQ(back, t);
    }
    // A number code stored without a name stays visible in a dump.
    EXPECT_EQ(TideTraits::dump(static_cast<Tide>(7)), json(7));
    // Values outside the table must be tested before they are used as an index, negative ones
    // included; they come out as plain numbers.
    EXPECT_EQ(TideTraits::dump(static_cast<Tide>(-1)), json(-1));
}

// With two names there is no comma before "or", unlike the list of three above.
TEST(NamedEnum, TwoNamesJoinWithOr) {
    EXPECT_EQ(FieldTraits<ImageType>::check("Tiled", kNoScene),
              "expected \"Simple\" or \"Sliced\" (or a number from 0 to 1)");
}

template <class E>
void ExpectReads(const char* name, E value) {
    SCOPED_TRACE(name);
    E v{};
    FieldTraits<E>::assign(v, json(name), kNoScene);
    EXPECT_EQ(v, value);
    EXPECT_EQ(FieldTraits<E>::dump(value), json(name));
    // Reset, so that the value left by the name cannot stand in for a failed read of the number.
    v = E{};
    FieldTraits<E>::assign(v, json(static_cast<int>(value)), kNoScene);
    EXPECT_EQ(v, value);
}

// Each table lists the names in the enumerators' order.
TEST(NamedEnum, SceneEnumerationsNameTheirOwnValues) {
    ExpectReads("Kinematic", RigidbodyType2D::Kinematic);
    ExpectReads("Static", RigidbodyType2D::Static);
    ExpectReads("Depth", CameraClearFlags::Depth);
    ExpectReads("Nothing", CameraClearFlags::Nothing);
    ExpectReads("MiddleCenter", TextAnchor::MiddleCenter);
    ExpectReads("LowerRight", TextAnchor::LowerRight);
    ExpectReads("Sliced", ImageType::Sliced);
    EXPECT_STREQ(FieldTraits<RigidbodyType2D>::name(), "RigidbodyType2D");
    EXPECT_STREQ(FieldTraits<CameraClearFlags>::name(), "CameraClearFlags");
    EXPECT_STREQ(FieldTraits<TextAnchor>::name(), "TextAnchor");
    EXPECT_STREQ(FieldTraits<ImageType>::name(), "ImageType");
}

}  // namespace
}  // namespace qw::test
