/*
 * Has no reading to offer, so PageMotion always returns nothing here.
 */
#include "platform/input/page_motion.hpp"

namespace qw {

std::optional<Vector3> PageMotion() {
    return std::nullopt;
}

}  // namespace qw
