#pragma once
#include <string>
#include <variant>

#include "platform/core/handle.hpp"
#include "platform/core/math.hpp"
#include "platform/core/touch.hpp"

namespace qw {

// The one argument of a message, a bound call or a scripted call; a touch is what the touch
// messages carry.
using Value = std::variant<std::monostate, bool, int, float, std::string, Vector3, Handle, Touch>;

}  // namespace qw
