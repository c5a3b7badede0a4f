#include "platform/core/field_traits.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

namespace qw::test {
namespace {

// JSON keeps a non-negative integer as unsigned, a negative one as signed and 3.0 as a float: each
// kind must honour both limits.
TEST(WholeNumber, EveryKindOfNumberHonoursBothLimits) {
    struct Case {
        const char* text;
        std::int64_t lo;
        std::uint64_t hi;
        std::optional<std::int64_t> want;
    };
    const Case cases[] = {
        {"0", 1, 10, std::nullopt},
        {"1", 1, 10, 1},
        {"10", 1, 10, 10},
        {"11", 1, 10, std::nullopt},
        {"-1", 0, 10, std::nullopt},
        {"-5", -5, 10, -5},
        {"0.0", 1, 10, std::nullopt},
        {"3.0", 1, 10, 3},
        {"3.5", 1, 10, std::nullopt},
        {"1e300", 0, 10, std::nullopt},
        {"\"3\"", 0, 10, std::nullopt},
        {"true", 0, 10, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(detail::WholeNumber(json::parse(c.text), c.lo, c.hi), c.want)
            << c.text << " in [" << c.lo << ", " << c.hi << "]";
}

}  // namespace
}  // namespace qw::test
