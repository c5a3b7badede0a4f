#pragma once
// The device's accelerometer through SDL's sensor layer, in units of g the way the game reads
// tilt: held upright in portrait it reads (0, -1, 0), tipped to the right x grows.
#include <SDL_sensor.h>

#include <memory>
#include <optional>

#include "platform/core/math.hpp"

namespace qw {

// SDL's reading in m/s^2 (the reaction to gravity, pointing up) to the game's g (gravity itself).
Vector3 AccelerationInG(const float (&metresPerSecond2)[3]);

class Accelerometer {
  public:
    // Opens the first accelerometer there is, when the sensor subsystem runs.
    void Open();
    void Close() { sensor_.reset(); }
    bool present() const { return sensor_ != nullptr; }
    // The latest reading; without a sensor the page's device motion where there is one (the
    // browser), else nothing, so other writers of the tilt are not undone.
    std::optional<Vector3> Read() const;

  private:
    struct Closer {
        void operator()(SDL_Sensor* s) const { SDL_SensorClose(s); }
    };
    std::unique_ptr<SDL_Sensor, Closer> sensor_;
};

}  // namespace qw
