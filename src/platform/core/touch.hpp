#pragma once
// One finger on the screen as a frame sees it. A plain value below the input layer so that a touch
// can travel as the argument of a message.
#include <optional>
#include <string_view>

#include "platform/core/math.hpp"

namespace qw {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;  // screen pixels, origin at the bottom left
    TouchPhase phase = TouchPhase::Began;
    bool operator==(const Touch&) const = default;
};

// "began", "moved", "stationary", "ended", "canceled": how scripts and dumps spell a phase.
std::string_view TouchPhaseName(TouchPhase phase);
std::optional<TouchPhase> TouchPhaseByName(std::string_view name);

}  // namespace qw
