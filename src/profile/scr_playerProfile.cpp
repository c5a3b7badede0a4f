/*
 * Loads the stored part of the player's profile into process-wide statics and writes the carrot
 * balance back. Each Awake runs Load, which reads the plain values first, then settles whether a
 * new day has begun, and last picks the controller. Carrot changes go through AddCarrots and
 * SpendCarrots, which work on the balance in memory before storing it. The counter values in the
 * table are not loaded here.
 */
#include "profile/scr_playerProfile.hpp"

#include "platform/core/saturating.hpp"
#include "platform/system/prefs_store.hpp"
#include "profile/profile_keys.hpp"
#include "profile/scr_dayCheck.hpp"
#include "shared/control_choice.hpp"

void scr_playerProfile::Awake() {
    Load();
}

void scr_playerProfile::Load() {
    using namespace ProfileKeys;
    using qw::PlayerPrefs;

    highScore = PlayerPrefs::HasKey(kHighscore) ? std::int64_t{PlayerPrefs::GetInt(kHighscore)} : 0;
    carrots = PlayerPrefs::HasKey(kCarrots) ? PlayerPrefs::GetInt(kCarrots) : 0;
    ratingSteps = PlayerPrefs::GetInt(kRatingSteps, 0);
    rated = GetBool(kRated, false);
    firstTimePlaying = GetBool(kFirstTimePlaying, true);
    // Without its key the streak keeps the value already in memory, unlike the high score and
    // carrots above, which fall back to 0.
    if (PlayerPrefs::HasKey(kOpenedContinuousDays))
        openedContinuousDays = PlayerPrefs::GetInt(kOpenedContinuousDays);
    if (PlayerPrefs::HasKey(kPlayDate)) lastPlayedDate = PlayerPrefs::GetString(kPlayDate);

    // The streak moves here; the play date only moves when the daily bonus panel saves it.
    if (scr_dayCheck::DaysPassedCheck() < 1) {
        watchedReelAdToday = GetBool(kWatchedReelAdToday, false);
    } else {
        watchedReelAdToday = false;
        SetBool(kWatchedReelAdToday, false);
        if (scr_dayCheck::CountDays(false) == 1)
            scr_dayCheck::AddContinuousDays();
        else
            openedContinuousDays = 1;
        // AddContinuousDays changes the streak in memory only, and so does the reset to 1, so this
        // line stores the result for both.
        PlayerPrefs::SetInt(kOpenedContinuousDays, openedContinuousDays);
    }

    // Later keys override earlier ones: gamepad over touch over tilt.
    using controlType = ControlChoice::controlType;
    // With none of the three keys set, the current controller stays as it was.
    if (GetBool(kTiltController, false)) ControlChoice::currentController = controlType::tilt;
    if (GetBool(kTouchController, false)) ControlChoice::currentController = controlType::touch;
    if (GetBool(kGamepadController, false)) ControlChoice::currentController = controlType::gamepad;
}

void scr_playerProfile::SaveCarrots() {
    qw::PlayerPrefs::SetInt(ProfileKeys::kCarrots, carrots);
}

void scr_playerProfile::AddCarrots(int n) {
    carrots = qw::SaturatingAdd(carrots, n);
    SaveCarrots();
}

void scr_playerProfile::SpendCarrots(int n, Store store) {
    carrots = qw::SaturatingSub(carrots, n);
    if (store == Store::now) SaveCarrots();
}

QW_COMPONENT(scr_playerProfile) {
#define QW_PROFILE_STATIC(kind, name, initial) type.QW_STATIC(name);
    QW_PROFILE_VALUES(QW_PROFILE_STATIC)
#undef QW_PROFILE_STATIC
}
