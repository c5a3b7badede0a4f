#include "platform/core/parse_float.hpp"

#include <gtest/gtest.h>

#include <optional>

namespace qw::test {
namespace {

// The step counts of the tune files are read with this: it must take what from_chars takes and
// refuse the rest, whichever library the build has.
TEST(ParseFloat, TakesWhatFromCharsTakes) {
    struct Case {
        const char* text;
        std::optional<float> value;
    };
    const Case cases[] = {
        {"2", 2.0f},           {"0.5", 0.5f},        {"-1.25", -1.25f},      {"1e2", 100.0f},
        {".5", 0.5f},          {"", std::nullopt},   {"+2", std::nullopt},   {" 2", std::nullopt},
        {"2 ", std::nullopt},  {"2x", std::nullopt}, {"0x10", std::nullopt}, {"1e99", std::nullopt},
        {"abc", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseFloat(c.text), c.value);
    }
}

}  // namespace
}  // namespace qw::test
