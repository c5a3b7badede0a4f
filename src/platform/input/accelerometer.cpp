/*
 * Opens the first accelerometer that SDL lets it open and reads it in g, turning to PageMotion
 * while no sensor is open. A failed read gives nothing, not a zero tilt.
 */
#include "platform/input/accelerometer.hpp"

#include <SDL.h>

#include "platform/input/page_motion.hpp"
#include "platform/system/log.hpp"

namespace qw {

Vector3 AccelerationInG(const float (&v)[3]) {
    // The sign flips as well: (0, 9.80665, 0) from SDL becomes (0, -1, 0).
    return {-v[0] / SDL_STANDARD_GRAVITY, -v[1] / SDL_STANDARD_GRAVITY, -v[2] / SDL_STANDARD_GRAVITY};
}

void Accelerometer::Open() {
    if (SDL_WasInit(SDL_INIT_SENSOR) == 0) return;
    for (int i = 0; i < SDL_NumSensors(); ++i) {
        if (SDL_SensorGetDeviceType(i) != SDL_SENSOR_ACCEL) continue;
        sensor_.reset(SDL_SensorOpen(i));
        if (sensor_) {
            Debug::Log("Accelerometer found");
            return;
        }
    }
}

std::optional<Vector3> Accelerometer::Read() const {
    if (!sensor_) return PageMotion();
    float data[3] = {0, 0, 0};
    if (SDL_SensorGetData(sensor_.get(), data, 3) != 0) return std::nullopt;
    return AccelerationInG(data);
}

}  // namespace qw
