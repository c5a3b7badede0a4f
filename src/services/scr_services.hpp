#pragma once
// The menu's sign-in area: shows whether the player is signed in, signs in or out with one button
// and opens the provider's leaderboard and achievements screens.
#include <string>

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/text.hpp"

class scr_services : public qw::Component {
  public:
    std::string leaderboardID;
    qw::Ref<qw::Button> btn_service;
    qw::Ref<qw::Button> btn_leaderboard;
    qw::Ref<qw::Button> btn_achievements;
    qw::Ref<qw::Text> lbl_name;
    qw::Ref<qw::Text> lbl_tapTo;

    // Set by a successful sign-in, cleared by a sign-out; false at launch.
    static bool gameServiceConnected;

    void Start() override;

    void PressLogin();
    void LogIn();
    void OnLogOut();
    void ShowLaderboard();
    void ShowAchievements();
    void LoadSavedGame();

  private:
    void ShowSignedIn();
    void ShowSignedOut();
};
