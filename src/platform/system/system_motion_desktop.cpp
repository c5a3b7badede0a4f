/*
 * Reports no wish for reduced motion, without querying anything.
 */
#include "platform/system/system_motion.hpp"

namespace qw {

bool SystemPrefersReducedMotion() {
    return false;
}

}  // namespace qw
