#pragma once
#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

// The menu scene's controller: opens exactly one panel (the control choice for a first-time
// player, the daily bonus on a new day, the main group otherwise), quits on the back key and keeps
// the balance when the game loses focus.
class scr_mainMenu : public qw::Component {
  public:
    qw::Ref<qw::GameObject> controllerMenu;
    qw::Ref<qw::GameObject> dailyBonusMenu;
    qw::Ref<qw::GameObject> GRP_main;

    void Start() override;
    void Update() override;
    void OnApplicationFocus(bool focused) override;
};
