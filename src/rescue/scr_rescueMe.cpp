/*
 * Runs the continue dialog as a component that does its setup each time it is enabled and switches
 * itself off once the run is decided. OnEnable raises the continue counter, shows the price that
 * follows from it and records the score so far. ContinueYes takes the carrots and hands over to
 * scr_whale through the game mode; with too few carrots it opens the shop instead and leaves the
 * run undecided. ContinueNo resets the counter, sets the mode to dead and ends in either the
 * rating panel or the game-over panel.
 */
#include "rescue/scr_rescueMe.hpp"

#include <array>
#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/component_registration.hpp"
#include "platform/core/saturating.hpp"
#include "platform/core/time.hpp"
#include "platform/sdk/active_game_services.hpp"
#include "platform/system/prefs_store.hpp"
#include "profile/profile_keys.hpp"
#include "profile/scr_playerProfile.hpp"
#include "rescue/scr_whale.hpp"
#include "run/run_toggles.hpp"
#include "run/scr_btnInventory.hpp"
#include "run/scr_btnPause.hpp"
#include "run/scr_player.hpp"
#include "run/scr_sceneManager.hpp"
#include "services/ServiceIds.hpp"
#include "services/scr_achievements.hpp"
#include "services/scr_interstitialAd.hpp"
#include "services/scr_videoAdsManager.hpp"
#include "shared/control_choice.hpp"

namespace {

// The score has to be above this: 100 does not ask for a rating, 101 can.
constexpr int kRatingScore = 100;

bool TouchControls() {
    return ControlChoice::currentController == ControlChoice::controlType::touch;
}

// "-25 carrots"
std::string PriceLabel(int price) {
    // 16 characters hold any 32-bit int with its sign. to_chars writes no closing zero, so the end
    // it returns marks the length; a price of 50 becomes "-50 carrots".
    std::array<char, 16> digits{};
    const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), price).ptr;
    std::string label(1, '-');
    label.append(digits.data(), end);
    label.append(" carrots");
    return label;
}

void SetActive(qw::Ref<qw::GameObject>& object, bool on) {
    if (qw::GameObject* o = object.get()) o->SetActive(on);
}

// The run's toggles stay out of reach while the dialog decides the run.
void SetRunTogglesInteractable(bool on) {
    if (qw::Toggle* market = scr_btnInventory::Toggle()) market->interactable = on;
    if (qw::Toggle* pause = LiveToggle(&scr_btnPause::pauseToggle)) pause->interactable = on;
}

// A choice's word sits under its round button, as "lbl_yes" beside "btn_yes": a tap on the word
// presses the button.
void CoverWithItsWord(qw::Button* button) {
    if (!button) return;
    const qw::GameObject& own = button->gameObject();
    const qw::GameObject* parent = own.parent();
    constexpr std::string_view kButton = "btn_";
    // A button without a parent to search, or without the prefix, is left as it is. For "btn_no"
    // the part after the 4-letter prefix is "no", which gives "lbl_no".
    if (!parent || !own.name.starts_with(kButton)) return;
    std::string word = "lbl_";
    word.append(own.name, kButton.size());
    if (const qw::GameObject* label = parent->FindChild(word)) button->CoverWith(*label);
}

}  // namespace

QW_COMPONENT(scr_rescueMe) {
    type.QW_FIELD(gameOverOBJ)
        .QW_FIELD(GRP_controller)
        .QW_FIELD(btn_yes)
        .QW_FIELD(btn_no)
        .QW_FIELD(carrotShop)
        .QW_FIELD(dialogBox)
        .QW_FIELD(lbl_notEnoughCarrots)
        .QW_FIELD(displayWhaleCost)
        .QW_FIELD(playerSprite)
        .QW_FIELD(GRP_rateMe)
        .QW_METHOD(ContinueYes)
        .QW_METHOD(ContinueNo)
        .QW_METHOD(DonePressed)
        .QW_METHOD(NotEnoughCarrotsDisappear)
        .QW_STATIC(paidContinues);
}

// The first dialog asks 1 x 25 = 25, the second 2 x 25 = 50. Saturating holds a huge counter's
// price at the int limit; a price wrapped to a negative number would pass as affordable.
int scr_rescueMe::Price() {
    return qw::SaturatingMul(scr_playerProfile::counter_gamesContinued, kCarrotsPerContinue);
}

void scr_rescueMe::SetChoicesInteractable(bool on) {
    if (qw::Button* yes = btn_yes.get()) yes->interactable = on;
    if (qw::Button* no = btn_no.get()) no->interactable = on;
}

void scr_rescueMe::OnEnable() {
    SetActive(playerSprite, false);
    if (TouchControls()) SetActive(GRP_controller, false);
    // Has to come before Price() is used: the counter goes from 0 to 1 here, and without that the
    // first continue would cost nothing.
    qw::CountUp(scr_playerProfile::counter_gamesContinued);
    scr_playerProfile::SaveCarrots();
    SetRunTogglesInteractable(false);
    SetChoicesInteractable(true);
    CoverWithItsWord(btn_yes.get());
    CoverWithItsWord(btn_no.get());
    if (qw::Text* cost = displayWhaleCost.get()) cost->text = PriceLabel(Price());
    RecordResult();
    scr_playerProfile::SaveCarrots();
}

// Runs at each opening, so a run with two dialogs reports its score twice. The high score is
// replaced only by a larger one.
void scr_rescueMe::RecordResult() {
    if (scr_playerProfile::firstTimePlaying) {
        // Cleared in memory and in the store, so later openings skip this block.
        scr_playerProfile::firstTimePlaying = false;
        ProfileKeys::SetBool(ProfileKeys::kFirstTimePlaying, false);
        if (scr_achievements* achievements = scr_achievements::instance())
            achievements->AchievementReached(1, "achv_graduated", ServiceIds::achievement_first_game, 5);
    }
    const scr_player* bunny = scr_player::instance();
    const int score = bunny ? bunny->score : 0;
    // Sent signed in or not; what the provider makes of it is not our concern.
    static const qw::ResultHandler ignore = [](bool) {};
    qw::ActiveGameServices::Get().ReportScore(std::int64_t{score}, ServiceIds::leaderboard_highscores,
                                              ignore);
    if (scr_playerProfile::highScore < score) {
        scr_playerProfile::highScore = score;
        // The stored value is compared on its own, so a higher one already in the store is not
        // lowered.
        if (qw::PlayerPrefs::GetInt(ProfileKeys::kHighscore, 0) < scr_playerProfile::highScore)
            qw::PlayerPrefs::SetInt(ProfileKeys::kHighscore, score);
    }
}

void scr_rescueMe::Update() {
    if (scr_videoAdsManager* videos = scr_videoAdsManager::instance()) videos->CheckForAvailableVideos();
}

void scr_rescueMe::ContinueYes() {
    // Equal is enough here as well: 50 carrots pay a price of 50, while 49 lead to the shop with
    // nothing spent and the mode unchanged.
    const int price = Price();
    if (scr_playerProfile::carrots < price) {
        SetActive(carrotShop, true);
        SetActive(dialogBox, false);
        return;
    }
    if (scr_videoAdsManager* videos = scr_videoAdsManager::instance()) videos->shownVideoButton = false;
    scr_playerProfile::SpendCarrots(price);
    SetActive(playerSprite, true);
    SetRunTogglesInteractable(true);
    qw::Time::SetTimeScale(1);
    scr_player* bunny = scr_player::instance();
    scr_player::SetSpeedLevel(1);
    if (bunny) {
        bunny->speedLvlSteps = 0;
        bunny->iPx.x = 0;
        bunny->SpeedLevel();
    }
    // This is the actual handover: scr_whale::Update does nothing in any other mode, even on an
    // active whale.
    scr_sceneManager::gameMode = mode::whale;
    if (scr_whale* whale = scr_whale::instance()) whale->gameObject().SetActive(true);
    if (TouchControls()) SetActive(GRP_controller, true);
    qw::CountUp(paidContinues);
    // Switching off lets the next fall switch the dialog on again, which runs OnEnable and so
    // raises the price.
    gameObject().SetActive(false);
}

// With the counter back at 0, the next run's first dialog asks 25 again. The run's toggles and the
// player sprite stay as OnEnable left them; ContinueYes is where they are given back.
void scr_rescueMe::ContinueNo() {
    scr_playerProfile::counter_gamesContinued = 0;
    // May count on below zero; saturating keeps it from wrapping round to a large positive number,
    // which would put the rating off.
    scr_playerProfile::ratingSteps = qw::SaturatingSub(scr_playerProfile::ratingSteps, 1);
    qw::PlayerPrefs::SetInt(ProfileKeys::kRatingSteps, scr_playerProfile::ratingSteps);
    qw::Time::SetTimeScale(1);
    scr_sceneManager::gameMode = mode::dead;
    scr_player* bunny = scr_player::instance();
    if (bunny) bunny->pUpActivated.fill(false);
    if (scr_interstitialAd* ad = scr_interstitialAd::instance()) ad->ShowInterstitialAd();
    const int score = bunny ? bunny->score : 0;
    // ratingSteps was already lowered above: a 1 is 0 by now, so a score of 101 in a game not yet
    // rated gets the rating panel, while a 2 has become 1 and leads to game over.
    if (score > kRatingScore && !scr_playerProfile::rated && scr_playerProfile::ratingSteps <= 0) {
        SetActive(GRP_rateMe, true);
        gameObject().SetActive(false);
        return;
    }
    SetActive(gameOverOBJ, true);
    gameObject().SetActive(false);
}

void scr_rescueMe::DonePressed() {
    SetChoicesInteractable(true);
}

void scr_rescueMe::NotEnoughCarrotsDisappear() {
    // Hides the text through its alpha alone; the object stays active and the rest of its colour
    // is kept.
    if (qw::Text* label = lbl_notEnoughCarrots.get()) label->color.a = 0;
}
