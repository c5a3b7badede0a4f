/*
 * Keeps the page's last motion reading, converted to g as it arrives, and hands it out until a
 * newer one replaces it.
 */
#include <emscripten.h>

#include "platform/input/accelerometer.hpp"
#include "platform/input/page_motion.hpp"

namespace {
std::optional<qw::Vector3> gReading;
}

// Called by the page's device-motion listener.
extern "C" EMSCRIPTEN_KEEPALIVE void qw_page_motion(float x, float y, float z) {
    const float v[3] = {x, y, z};
    gReading = qw::AccelerationInG(v);
}

namespace qw {

std::optional<Vector3> PageMotion() {
    return gReading;
}

}  // namespace qw
