#pragma once
// The player's settings in the preferences store. Each is written only when the player changes it,
// so a store from before the settings existed reads as the defaults.
#include <string>
#include <string_view>

#include "platform/system/prefs_store.hpp"

namespace SettingsKeys {

inline constexpr std::string_view kLanguage = "ppLanguage";        // a catalogue code; "" follows the system
inline constexpr std::string_view kSoundVolume = "ppSoundVolume";  // percent
inline constexpr std::string_view kMusicVolume = "ppMusicVolume";  // percent
inline constexpr std::string_view kReducedMotion = "ppReducedMotion";  // -1 follows the system, 0 off, 1 on
inline constexpr std::string_view kLargerText = "ppLargerText";        // 1 on
inline constexpr std::string_view kKeyLeft = "ppKeyLeft";              // key names
inline constexpr std::string_view kKeyRight = "ppKeyRight";
inline constexpr std::string_view kKeyPause = "ppKeyPause";

inline std::string Language() {
    return qw::PlayerPrefs::GetString(kLanguage);
}

}  // namespace SettingsKeys
