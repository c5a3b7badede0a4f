#pragma once
// The one rule for a player's name on the shared leaderboard: the game cleans what the player typed
// with it and the server checks what it is sent with it, so the two cannot drift apart.
#include <string>
#include <string_view>

namespace qw {

inline constexpr std::size_t kDisplayNameMaxCharacters = 24;

// 1 to 24 characters of UTF-8: ASCII letters and digits, the accented Latin letters of the game's
// languages (U+00C0-U+00FF but for the signs x and /), space, '-', '_', '.'; no space at either end.
bool IsValidDisplayName(std::string_view utf8);

// What the player typed, made valid: other characters (and broken UTF-8) dropped, cut to 24
// characters, trimmed; "Player" when nothing is left.
std::string CleanDisplayName(std::string_view utf8);

}  // namespace qw
