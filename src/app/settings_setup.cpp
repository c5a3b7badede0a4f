/*
 * Copies the stored reduced motion and larger text choices into MotionPreference::reduced and
 * Text::sizeFactor.
 */
#include "app/settings_setup.hpp"

#include "platform/system/prefs_store.hpp"
#include "platform/system/system_motion.hpp"
#include "platform/ui/text.hpp"
#include "profile/settings_keys.hpp"
#include "shared/motion_preference.hpp"

namespace qw::app {

namespace {
constexpr float kLargerText = 1.2f;
}

void ApplyStoredSettings() {
    const int motion = PlayerPrefs::GetInt(SettingsKeys::kReducedMotion, -1);
    // A stored 1 or 0 decides without asking the system; -1, nothing stored, leaves it to the
    // system.
    MotionPreference::reduced = motion == 1 || (motion != 0 && SystemPrefersReducedMotion());
    Text::sizeFactor = PlayerPrefs::GetInt(SettingsKeys::kLargerText, 0) == 1 ? kLargerText : 1.0f;
}

}  // namespace qw::app
