#pragma once
// The control choice: the type and the process-wide choice that the profile load, the game state,
// the bunny's steering and the continue dialog share, and the menu panel that sets it.
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/named_enum.hpp"
#include "platform/core/ref.hpp"

class scr_controlManager : public qw::Component {
  public:
    enum class controlType { touch = 0, gamepad = 1, tilt = 2 };

    static controlType currentController;

    qw::Ref<qw::GameObject> controllerMenu;
    qw::Ref<qw::GameObject> dailyBonusMenu;
    // One marker per control type, indexed by its number.
    std::vector<qw::Ref<qw::GameObject>> selectionBox;

    void Start() override;

    void ActivateControllerMenu();
    void ActivateTouch();
    void ActivateGamePad();
    void ActivateTilt();

  private:
    void Choose(controlType chosen);
    void SetMarker(controlType type, bool active);
};

inline constexpr qw::EnumNames<scr_controlManager::controlType, 3> kControlTypeNames{
    "controlType", {"touch", "gamepad", "tilt"}};
template <>
struct qw::FieldTraits<scr_controlManager::controlType> : qw::NamedEnumTraits<kControlTypeNames> {};
