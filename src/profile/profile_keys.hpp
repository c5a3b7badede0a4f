#pragma once
// Every key the game keeps in the preferences store, and the form its bools take there: 1 or 0, read as
// true only when the stored integer is 1.
#include <string_view>

#include "platform/system/prefs_store.hpp"

namespace ProfileKeys {

inline constexpr std::string_view kCarrots = "ppCarrots";
inline constexpr std::string_view kHighscore = "ppHighscore";
inline constexpr std::string_view kRatingSteps = "ppRatingSteps";
inline constexpr std::string_view kRated = "ppRated";
inline constexpr std::string_view kFirstTimePlaying = "ppFirstTimePlaying";
inline constexpr std::string_view kOpenedContinuousDays = "ppOpenedContinuousDays";
inline constexpr std::string_view kPlayDate = "ppPlayDate";
inline constexpr std::string_view kWatchedReelAdToday = "ppWatchedReelAdToday";
inline constexpr std::string_view kTouchController = "ppTouchController";
inline constexpr std::string_view kTiltController = "ppTiltController";
inline constexpr std::string_view kGamepadController = "ppGamepadController";

inline bool GetBool(std::string_view key, bool defaultValue) {
    return qw::PlayerPrefs::GetInt(key, defaultValue ? 1 : 0) == 1;
}

inline void SetBool(std::string_view key, bool value) {
    qw::PlayerPrefs::SetInt(key, value ? 1 : 0);
}

}  // namespace ProfileKeys
