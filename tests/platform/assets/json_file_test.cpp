/*
 * Holds the throwing and the non-throwing JSON reader to the same rules: what one refuses with a
 * ConfigError the other returns as a discarded value, and what one accepts the other reads to an
 * equal value.
 */
#include "platform/assets/json_file.hpp"

#include <gtest/gtest.h>

#include <string>

#include "platform/assets/config_error.hpp"

namespace qw {
namespace {

// Nested(2) gives [[1]], so the depth counts the arrays around the number.
std::string Nested(int depth) {
    return std::string(static_cast<std::size_t>(depth), '[') + "1" +
           std::string(static_cast<std::size_t>(depth), ']');
}

// Text from outside the game's files (a recorded call, a server's answer) is refused as ParseJson
// refuses a file, only without throwing.
TEST(ParseJsonOrDiscarded, RefusesWhatAFileWouldNotPass) {
    const struct {
        const char* name;
        std::string text;
    } refused[] = {
        {"empty", ""},
        {"syntax", "{\"a\": }"},
        {"trailing text", "{\"a\": 1} x"},
        {"two values", "1 2"},
        {"number past any double", "[1e400]"},
        {"unterminated", "[\"a"},
        {"too deep", Nested(kMaxJsonDepth + 1)},
    };
    // Each text goes through both readers, so a rule changed in just one of them fails here.
    for (const auto& c : refused) {
        EXPECT_TRUE(ParseJsonOrDiscarded(c.text).is_discarded()) << c.name;
        EXPECT_THROW(ParseJson(c.text, "f.json"), ConfigError) << c.name;
    }
}

TEST(ParseJsonOrDiscarded, ReadsWhatAFileWouldPass) {
    EXPECT_EQ(ParseJsonOrDiscarded("{\"call\": {\"method\": \"Go\", \"arg\": [1, 2.5, true, null]}}"),
              nlohmann::json::parse("{\"call\": {\"method\": \"Go\", \"arg\": [1, 2.5, true, null]}}"));
    EXPECT_EQ(ParseJsonOrDiscarded(" 7 "), 7);
    // Exactly kMaxJsonDepth levels must pass, while the refused list goes one level deeper, which
    // pins the limit from both sides.
    const nlohmann::json deepest = ParseJsonOrDiscarded(Nested(kMaxJsonDepth));
    EXPECT_FALSE(deepest.is_discarded());
    EXPECT_EQ(deepest, ParseJson(Nested(kMaxJsonDepth), "f.json"));
}

}  // namespace
}  // namespace qw
