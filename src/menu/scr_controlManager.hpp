#pragma once
// The menu panel that sets the control choice. The choice itself (the type and the process-wide
// current one) lives in shared/, where the profile, the run and the continue dialog read it.
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "shared/control_choice.hpp"

namespace qw {
class Image;
}

class scr_controlManager : public qw::Component, public ControlChoice {
  public:
    qw::Ref<qw::GameObject> controllerMenu;
    qw::Ref<qw::GameObject> dailyBonusMenu;
    // One marker per control type, indexed by its number.
    std::vector<qw::Ref<qw::GameObject>> selectionBox;

    void Start() override;

    void ActivateControllerMenu();
    void ActivateTouch();
    void ActivateGamePad();
    void ActivateTilt();
    // Escape / back on the panel: the choice stays as it was and the panel closes as a choice does.
    void KeepControlChoice();

  private:
    // The pictures of the buttons that open this panel (the menu's control button).
    std::vector<qw::Ref<qw::Image>> openers_;

    void Choose(controlType chosen);
    void SetMarker(controlType type, bool active);
    void FindOpeners();
    // The openers wear the chosen control's icon: the picture of the panel's own button for it.
    void ShowChoiceOnOpeners();
};
