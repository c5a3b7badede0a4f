/*
 * Shows the sign-in state on the menu and changes it. Start paints the state the provider reports;
 * a press on the button then leads to OnLogOut or to LogIn, whose answer arrives in a callback.
 * ShowSignedIn and ShowSignedOut set the same widgets to opposite states, through helpers that
 * skip empty references. The static gameServiceConnected outlives the component and is the gate
 * scr_achievements checks before it reports an unlock.
 */
#include "services/scr_services.hpp"

#include "platform/core/component_registration.hpp"
#include "platform/sdk/active_game_services.hpp"
#include "platform/system/prefs_store.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "profile/profile_keys.hpp"
#include "profile/scr_playerProfile.hpp"

bool scr_services::gameServiceConnected = false;

namespace {

constexpr qw::Color kSignedInColor{1, 1, 1, 1};
// White at half alpha: the button looks dimmed while signed out but isn't disabled, since it is
// also the way to sign in.
constexpr qw::Color kSignedOutColor{1, 1, 1, 0.5f};

void SetImageColor(qw::Button* button, qw::Color color) {
    if (!button) return;
    if (qw::Image* image = button->GetComponent<qw::Image>()) image->color = color;
}

void SetButtonActive(qw::Button* button, bool active) {
    if (button) button->gameObject().SetActive(active);
}

void SetLabel(qw::Text* label, std::string_view text) {
    if (label && label->text != text) label->text.assign(text);
}

}  // namespace

void scr_services::Start() {
    // The sign-in button's words beside it press it too.
    if (qw::Button* button = btn_service.get())
        for (const qw::Ref<qw::Text>* label : {&lbl_name, &lbl_tapTo})
            if (const qw::Text* text = label->get()) button->CoverWith(text->gameObject());
    // The provider's own state decides here, not gameServiceConnected, and the flag isn't changed.
    if (qw::ActiveGameServices::Get().IsAuthenticated())
        ShowSignedIn();
    else
        ShowSignedOut();
}

void scr_services::ShowSignedIn() {
    SetImageColor(btn_service.get(), kSignedInColor);
    SetButtonActive(btn_achievements.get(), true);
    SetButtonActive(btn_leaderboard.get(), true);
    if (qw::Text* name = lbl_name.get()) name->translate = false;  // the player's own name
    SetLabel(lbl_name.get(), qw::ActiveGameServices::Get().UserName());
    SetLabel(lbl_tapTo.get(), "tap to logout");
}

void scr_services::ShowSignedOut() {
    SetImageColor(btn_service.get(), kSignedOutColor);
    SetButtonActive(btn_achievements.get(), false);
    SetButtonActive(btn_leaderboard.get(), false);
    // Translation goes back on because "Offline" is the game's own word; ShowSignedIn had turned
    // it off for the player's name.
    if (qw::Text* name = lbl_name.get()) name->translate = true;
    SetLabel(lbl_name.get(), "Offline");
    SetLabel(lbl_tapTo.get(), "tap to login");
}

void scr_services::PressLogin() {
    qw::GameServices& services = qw::ActiveGameServices::Get();
    if (services.IsAuthenticated()) {
        OnLogOut();
        // Without this return a sign-out would sign the player straight back in.
        return;
    }
    services.Activate();
    LogIn();
}

void scr_services::LogIn() {
    // The answer may come after a scene load has destroyed this component: it then changes nothing.
    qw::ActiveGameServices::Get().Authenticate([self = qw::Ref<scr_services>(this)](bool ok) {
        scr_services* services = self.get();
        if (!ok) {
            if (services) {
                services->OnLogOut();
            } else {
                // With no component left to run OnLogOut, its two lasting steps are done directly:
                // the gate closes and the provider signs out. Only the repainting is left out.
                gameServiceConnected = false;
                qw::ActiveGameServices::Get().SignOut();
            }
            return;
        }
        // The flag is static, so a success opens the gate even when the menu that asked is gone.
        gameServiceConnected = true;
        if (services) services->ShowSignedIn();
    });
}

void scr_services::OnLogOut() {
    // The gate closes before the provider signs out, so unlocks reported from here on are dropped.
    gameServiceConnected = false;
    ShowSignedOut();
    qw::ActiveGameServices::Get().SignOut();
}

void scr_services::ShowLaderboard() {
    qw::ActiveGameServices::Get().ShowLeaderboardUI(leaderboardID);
}

void scr_services::ShowAchievements() {
    qw::ActiveGameServices::Get().ShowAchievementsUI();
}

void scr_services::LoadSavedGame() {
    // Replaces the carrots held in memory with the stored number, or with 0 when none is stored.
    scr_playerProfile::carrots = qw::PlayerPrefs::GetInt(ProfileKeys::kCarrots, 0);
}

QW_COMPONENT(scr_services) {
    type.QW_FIELD(leaderboardID)
        .QW_FIELD(btn_service)
        .QW_FIELD(btn_leaderboard)
        .QW_FIELD(btn_achievements)
        .QW_FIELD(lbl_name)
        .QW_FIELD(lbl_tapTo)
        .QW_STATIC(gameServiceConnected)
        .QW_METHOD(PressLogin)
        .QW_METHOD(LogIn)
        .QW_METHOD(OnLogOut)
        .QW_METHOD(ShowLaderboard)
        .QW_METHOD(ShowAchievements)
        .QW_METHOD(LoadSavedGame);
}
