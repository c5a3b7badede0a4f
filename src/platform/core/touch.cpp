/*
 * Converts touch phases to their text names and back; every name written here is also accepted
 * when read.
 */
#include "platform/core/touch.hpp"

namespace qw {

std::string_view TouchPhaseName(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began:
            return "began";
        case TouchPhase::Moved:
            return "moved";
        case TouchPhase::Stationary:
            return "stationary";
        case TouchPhase::Ended:
            return "ended";
        case TouchPhase::Canceled:
            return "canceled";
    }
    // Reached only by a value outside the enumerators, such as one made by a cast.
    return "began";
}

std::optional<TouchPhase> TouchPhaseByName(std::string_view name) {
    if (name == "began") return TouchPhase::Began;
    if (name == "moved") return TouchPhase::Moved;
    if (name == "stationary") return TouchPhase::Stationary;
    if (name == "ended") return TouchPhase::Ended;
    // Both spellings are read, but "cancelled" comes back out as "canceled".
    if (name == "canceled" || name == "cancelled") return TouchPhase::Canceled;
    return std::nullopt;
}

}  // namespace qw
