#include "profile/scr_playerProfile.hpp"

#include "menu/scr_controlManager.hpp"
#include "platform/core/registry.hpp"
#include "platform/system/prefs_store.hpp"
#include "profile/profile_keys.hpp"
#include "profile/scr_dayCheck.hpp"

int scr_playerProfile::carrots = 0;
int scr_playerProfile::counter_owlFlights = 0;
int scr_playerProfile::counter_gamesPlayed = 0;
int scr_playerProfile::counter_rocksBroken = 0;
int scr_playerProfile::counter_cloudWalker = 0;
int scr_playerProfile::counter_kangaroosRidden = 0;
int scr_playerProfile::counter_chickensStomped = 0;
int scr_playerProfile::counter_turtlesStomped = 0;
int scr_playerProfile::counter_ingameCarrotsCollected = 0;
int scr_playerProfile::counter_maxSpeedReached = 0;
int scr_playerProfile::counter_pinches = 0;
int scr_playerProfile::counter_carrotsTapped = 0;
int scr_playerProfile::counter_gamesContinued = 0;
bool scr_playerProfile::firstTimePlaying = false;
std::int64_t scr_playerProfile::highScore = 0;
bool scr_playerProfile::rated = false;
int scr_playerProfile::ratingSteps = 0;
int scr_playerProfile::openedContinuousDays = 0;
std::string scr_playerProfile::lastPlayedDate;
bool scr_playerProfile::watchedReelAdToday = false;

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
        PlayerPrefs::SetInt(kOpenedContinuousDays, openedContinuousDays);
    }

    // Later keys override earlier ones: gamepad over touch over tilt.
    using controlType = scr_controlManager::controlType;
    if (GetBool(kTiltController, false)) scr_controlManager::currentController = controlType::tilt;
    if (GetBool(kTouchController, false)) scr_controlManager::currentController = controlType::touch;
    if (GetBool(kGamepadController, false)) scr_controlManager::currentController = controlType::gamepad;
}

void scr_playerProfile::SaveCarrots() {
    qw::PlayerPrefs::SetInt(ProfileKeys::kCarrots, carrots);
}

void scr_playerProfile::Register() {
    qw::Registry::Type<scr_playerProfile>("scr_playerProfile");
    const auto field = [](const char* name, auto* variable) {
        qw::Registry::Static(std::string("scr_playerProfile.") + name, variable);
    };
    field("carrots", &carrots);
    field("counter_owlFlights", &counter_owlFlights);
    field("counter_gamesPlayed", &counter_gamesPlayed);
    field("counter_rocksBroken", &counter_rocksBroken);
    field("counter_cloudWalker", &counter_cloudWalker);
    field("counter_kangaroosRidden", &counter_kangaroosRidden);
    field("counter_chickensStomped", &counter_chickensStomped);
    field("counter_turtlesStomped", &counter_turtlesStomped);
    field("counter_ingameCarrotsCollected", &counter_ingameCarrotsCollected);
    field("counter_maxSpeedReached", &counter_maxSpeedReached);
    field("counter_pinches", &counter_pinches);
    field("counter_carrotsTapped", &counter_carrotsTapped);
    field("counter_gamesContinued", &counter_gamesContinued);
    field("firstTimePlaying", &firstTimePlaying);
    field("highScore", &highScore);
    field("rated", &rated);
    field("ratingSteps", &ratingSteps);
    field("openedContinuousDays", &openedContinuousDays);
    field("lastPlayedDate", &lastPlayedDate);
    field("watchedReelAdToday", &watchedReelAdToday);
}
