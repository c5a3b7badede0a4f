#pragma once
// The control choice: the type and the process-wide choice that the profile load, the game state,
// the bunny's steering and the continue dialog share.
#include "platform/core/component.hpp"
#include "platform/core/named_enum.hpp"

class scr_controlManager : public qw::Component {
  public:
    enum class controlType { touch = 0, gamepad = 1, tilt = 2 };

    static controlType currentController;
};

inline constexpr qw::EnumNames<scr_controlManager::controlType, 3> kControlTypeNames{
    "controlType", {"touch", "gamepad", "tilt"}};
template <>
struct qw::FieldTraits<scr_controlManager::controlType> : qw::NamedEnumTraits<kControlTypeNames> {};
