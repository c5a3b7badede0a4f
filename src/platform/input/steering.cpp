/*
 * Merges the steering controls into one axis; NaN is caught first because the clamp's comparisons
 * would let it through.
 */
#include "platform/input/steering.hpp"

#include <cmath>

namespace qw {

float Steering::Horizontal() const {
    float v = keys;
    if (std::fabs(stick) > std::fabs(v)) v = stick;
    if (scripted) v = *scripted;
    if (std::isnan(v)) return 0;
    return v < -1 ? -1 : (v > 1 ? 1 : v);
}

}  // namespace qw
