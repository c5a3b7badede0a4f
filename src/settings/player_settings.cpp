/*
 * Carries the player's settings between the stored preferences and the globals the game runs on.
 * Load reads the store once and also takes the language list and switch that StepLanguage works
 * with; after that each setter changes the running value and the store together. Volumes are kept
 * as whole per cent and reach the mixer as factors from 0 to 1. A language or key can be refused,
 * and then neither the running choice nor the store changes.
 */
#include "settings/player_settings.hpp"

#include <algorithm>
#include <string_view>

#include "platform/audio/audio_mix.hpp"
#include "platform/system/prefs_store.hpp"
#include "platform/system/system_motion.hpp"
#include "platform/ui/text.hpp"
#include "profile/settings_keys.hpp"
#include "shared/motion_preference.hpp"

namespace {

constexpr float kLargerText = 1.2f;

std::string_view KeyOf(qw::KeyBindings::Action action) {
    switch (action) {
        case qw::KeyBindings::Action::Left:
            return SettingsKeys::kKeyLeft;
        case qw::KeyBindings::Action::Right:
            return SettingsKeys::kKeyRight;
        case qw::KeyBindings::Action::Pause:
            // Pause shares the return below the switch, so every path yields a key.
            break;
    }
    return SettingsKeys::kKeyPause;
}

constexpr qw::KeyBindings::Action kActions[] = {qw::KeyBindings::Action::Left, qw::KeyBindings::Action::Right,
                                                qw::KeyBindings::Action::Pause};

// The stored keys, taken together so that swapped keys load; a name that is no key keeps that
// action's default, and keys that clash all go back to the defaults.
void LoadKeys() {
    qw::KeyBindings::Reset();
    for (auto action : kActions) {
        const SDL_Scancode key = qw::KeyBindings::FromName(qw::PlayerPrefs::GetString(KeyOf(action)));
        if (key != SDL_SCANCODE_UNKNOWN) qw::KeyBindings::Of(action) = key;
    }
    // The choices are copied out and the bindings emptied, so TryBind tests each key only against
    // those already bound again. If Left is stored as Right's default key and Right has no
    // readable name, both hold the same key and the second bind fails.
    SDL_Scancode chosen[3];
    for (int i = 0; i < 3; ++i) chosen[i] = qw::KeyBindings::Of(kActions[i]);
    for (auto action : kActions) qw::KeyBindings::Of(action) = SDL_SCANCODE_UNKNOWN;
    for (int i = 0; i < 3; ++i)
        if (!qw::KeyBindings::TryBind(kActions[i], chosen[i])) {
            // One refusal resets all three actions: restoring only the refused one could clash
            // with a key already bound to another.
            qw::KeyBindings::Reset();
            return;
        }
}

}  // namespace

void PlayerSettings::Load(std::vector<std::string> languages, LanguageSwitch switchLanguage) {
    using qw::PlayerPrefs;
    languages_ = std::move(languages);
    switchLanguage_ = std::move(switchLanguage);
    language_ = PlayerPrefs::GetString(SettingsKeys::kLanguage);
    // A missing volume counts as full, and a stored value out of range is pulled in: 130 loads as
    // 100, -5 as 0.
    sound_ = std::clamp(PlayerPrefs::GetInt(SettingsKeys::kSoundVolume, 100), 0, 100);
    music_ = std::clamp(PlayerPrefs::GetInt(SettingsKeys::kMusicVolume, 100), 0, 100);
    qw::AudioMix::sounds = static_cast<float>(sound_) / 100.0f;
    qw::AudioMix::music = static_cast<float>(music_) / 100.0f;
    // -1 stands for no choice made. A stored 1 reduces motion and a stored 0 keeps it even if the
    // system prefers less; any other value leaves the decision to the system.
    const int motion = PlayerPrefs::GetInt(SettingsKeys::kReducedMotion, -1);
    MotionPreference::reduced = motion == 1 || (motion != 0 && qw::SystemPrefersReducedMotion());
    largerText_ = PlayerPrefs::GetInt(SettingsKeys::kLargerText, 0) == 1;
    qw::Text::sizeFactor = largerText_ ? kLargerText : 1.0f;
    LoadKeys();
}

void PlayerSettings::SetSoundPercent(int percent) {
    sound_ = std::clamp(percent, 0, 100);
    qw::AudioMix::sounds = static_cast<float>(sound_) / 100.0f;
    qw::PlayerPrefs::SetInt(SettingsKeys::kSoundVolume, sound_);
}

void PlayerSettings::SetMusicPercent(int percent) {
    music_ = std::clamp(percent, 0, 100);
    qw::AudioMix::music = static_cast<float>(music_) / 100.0f;
    qw::PlayerPrefs::SetInt(SettingsKeys::kMusicVolume, music_);
}

void PlayerSettings::StepLanguage(int by) {
    // "" (the system's) first, then each catalogue.
    const int count = static_cast<int>(languages_.size()) + 1;
    // A language that isn't in the list counts as position 0, the system's, so stepping goes on
    // from there.
    const auto at = std::find(languages_.begin(), languages_.end(), language_);
    const int now =
        language_.empty() || at == languages_.end() ? 0 : static_cast<int>(at - languages_.begin()) + 1;
    // In C++ the remainder of a negative number is negative, so count is added before the second
    // one. With two catalogues count is 3: one step back from 0 gives -1, then 2, the last
    // catalogue.
    const int next = ((now + by) % count + count) % count;
    const std::string code = next == 0 ? std::string() : languages_[static_cast<std::size_t>(next - 1)];
    // The switch is asked before anything is recorded, so a refusal leaves language_ and the store
    // as they were.
    if (switchLanguage_ && !switchLanguage_(code)) return;
    language_ = code;
    qw::PlayerPrefs::SetString(SettingsKeys::kLanguage, language_);
}

bool PlayerSettings::reducedMotion() {
    return MotionPreference::reduced;
}

void PlayerSettings::SetReducedMotion(bool on) {
    MotionPreference::reduced = on;
    // Off is stored as 0 rather than left out, so the next Load takes it as the player's choice
    // and doesn't ask the system.
    qw::PlayerPrefs::SetInt(SettingsKeys::kReducedMotion, on ? 1 : 0);
}

void PlayerSettings::SetLargerText(bool on) {
    largerText_ = on;
    qw::Text::sizeFactor = on ? kLargerText : 1.0f;
    qw::PlayerPrefs::SetInt(SettingsKeys::kLargerText, on ? 1 : 0);
}

bool PlayerSettings::Bind(qw::KeyBindings::Action action, SDL_Scancode key) {
    if (!qw::KeyBindings::TryBind(action, key)) return false;
    // Stored by name, the form LoadKeys turns back into a key.
    qw::PlayerPrefs::SetString(KeyOf(action), qw::KeyBindings::Name(key));
    return true;
}
