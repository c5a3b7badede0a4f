/*
 * Checks two functions that belong together: one judges whether a name is acceptable as it stands,
 * the other turns typed text into a name. The second test passes each cleaned result back to the
 * validator, so a change to the accepted letters has to keep both in step.
 */
#include "platform/core/display_name.hpp"

#include <gtest/gtest.h>

#include <string>

namespace qw::test {
namespace {

TEST(DisplayName, TakesTheLettersOfTheGamesLanguagesAndNothingElse) {
    const std::pair<std::string, bool> cases[] = {
        {"Hazel", true},
        {"José Ñúñez", true},
        {"Zoë-Ørsted_2.0", true},
        {std::string(24, 'a'), true},
        {std::string(25, 'a'), false},
        // Counted in characters, not bytes: 24 two-byte letters fit.
        {[] {
             // In UTF-8 this makes 48 bytes but 24 characters, so a limit on size() would refuse
             // it.
             std::string s;
             for (int i = 0; i < 24; ++i) s += "é";
             return s;
         }(),
         true},
        {"", false},
        {" Hazel", false},
        {"Hazel ", false},
        {"2×3", false},
        {"a÷b", false},
        {"x'); DROP TABLE best;--", false},
        {"Hop\xF0\x9F\x90\x87", false},  // an emoji
        {"\xC3", false},                 // a cut sequence
        {"\xC0\xA9", false},             // an overlong form
        {"\xED\xA0\x80", false},         // a surrogate
        {"tab\there", false},
    };
    for (const auto& [name, valid] : cases) EXPECT_EQ(IsValidDisplayName(name), valid) << name;
}

TEST(DisplayName, CleaningWhatThePlayerTypedGivesAValidName) {
    // Bad characters are dropped, not replaced, and a name with nothing left becomes Player, which
    // must itself be valid.
    const std::pair<const char*, const char*> cases[] = {
        {"  Hazel Nut  ", "Hazel Nut"},
        {"h@z$l", "hzl"},
        {"Zoë\xC3 Ørsted", "Zoë Ørsted"},
        {"", "Player"},
        {"!!!", "Player"},
    };
    for (const auto& [typed, cleaned] : cases) {
        EXPECT_EQ(CleanDisplayName(typed), cleaned) << typed;
        EXPECT_TRUE(IsValidDisplayName(CleanDisplayName(typed))) << typed;
    }
}

}  // namespace
}  // namespace qw::test
