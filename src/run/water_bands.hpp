#pragma once
// How the water follows the bunny, by the bunny's height above the surface.

// far: d > 100; high: 40 < d <= 100; mid: 20 < d <= 40; escape: 10 < d <= 20 (where a close call
// is counted); near: 5 < d <= 10; close: d <= 5 (where a falling bunny arms one).
enum class WaterBand { far, high, mid, escape, near, close };

WaterBand BandOf(float distance);

// The base rising speed in units per second; the speed level adds 2 per level on top.
float WaterSpeed(WaterBand band, float distance);

// The view size after a frame of dt seconds: it moves 1 unit per second toward the band's size,
// wider far above the water, tighter close to it.
float NextViewSize(WaterBand band, float viewSize, float dt);

// The water's rise in one frame at speed level `level`.
inline float WaterRise(float speed, int level, float dt) {
    return dt * (speed + 2 * static_cast<float>(level));
}
