/*
 * Steps a cloud's alpha down to about -1 and back up to 1, changing its layer as it crosses 0.3;
 * the caller keeps the state between frames.
 */
#include "run/cloud_fade.hpp"
#include "shared/physics_layers.hpp"

namespace {
constexpr float kSolidAbove = 0.3f;
constexpr float kLowest = -1;
}  // namespace

CloudFade StepCloudFade(CloudFade fade, float dt) {
    if (fade.disappearing) {
        if (fade.alpha > kLowest) {
            fade.alpha -= dt;
            if (fade.alpha < kSolidAbove) fade.layer = PhysicsLayers::kFadedCloud;
        } else {
            // Alpha holds for this one frame and climbs from the next.
            fade.disappearing = false;
        }
    } else if (fade.alpha < 1) {
        fade.alpha += dt;
        if (fade.alpha > kSolidAbove) fade.layer = PhysicsLayers::kPlatform;
    }
    return fade;
}
