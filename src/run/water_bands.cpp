/*
 * Turns the bunny's height above the water into a band, and the band into a rising speed and a
 * view size. The functions keep no state, so the caller passes the band and the current view size
 * in each time.
 */
#include "run/water_bands.hpp"

namespace {

constexpr float kWidestView = 35;
constexpr float kTightestView = 24;

float Toward(float v, float target, float dt) {
    if (v > target) return v - dt;
    if (v < target) return v + dt;
    return target;
}

}  // namespace

WaterBand BandOf(float d) {
    if (d > 100) return WaterBand::far;
    if (d > 40) return WaterBand::high;
    if (d > 20) return WaterBand::mid;
    if (d > 10) return WaterBand::escape;
    if (d > 5) return WaterBand::near;
    return WaterBand::close;
}

float WaterSpeed(WaterBand band, float d) {
    switch (band) {
        case WaterBand::far:
            return d * 0.25f;
        case WaterBand::high:
            return d / 4.5f;
        case WaterBand::mid:
            return d / 5;
        case WaterBand::escape:
        case WaterBand::near:
            return d / 5.5f;
        case WaterBand::close:
            return d / 5.75f + 0.5f;
    }
    return 0;
}

float NextViewSize(WaterBand band, float v, float dt) {
    switch (band) {
        case WaterBand::far:
            // A view already wider than the limit is set straight to 35 here, not eased back.
            return v < kWidestView ? v + dt : kWidestView;
        case WaterBand::high:
            return Toward(v, 33, dt);
        case WaterBand::mid:
            return Toward(v, 31, dt);
        case WaterBand::escape:
            return Toward(v, 29, dt);
        case WaterBand::near:
            return Toward(v, 27, dt);
        case WaterBand::close:
            return v > kTightestView ? v - dt : v;
    }
    return v;
}
