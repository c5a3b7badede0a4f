#pragma once
// The control choice: its type and the process-wide choice that the profile load, the game state,
// the bunny's steering and the continue dialog read. The menu's control panel (scr_controlManager)
// is the one that sets it; it carries these names as its own.
#include "platform/core/named_enum.hpp"

struct ControlChoice {
    enum class controlType { touch = 0, gamepad = 1, tilt = 2 };

    static controlType currentController;
};

inline constexpr qw::EnumNames<ControlChoice::controlType, 3> kControlTypeNames{"controlType",
                                                                                {"touch", "gamepad", "tilt"}};
template <>
struct qw::FieldTraits<ControlChoice::controlType> : qw::NamedEnumTraits<kControlTypeNames> {};
