#pragma once
// The fade of a cloud after a landing, apart from the object it shows on.
#include "shared/physics_layers.hpp"

struct CloudFade {
    float alpha = 1;  // 1 fully visible; goes down to -1, and below 0 nothing shows
    bool disappearing = false;
    int layer = PhysicsLayers::kPlatform;
};

// One frame of dt seconds: fading out while disappearing, else back in. The cloud stops being
// solid once the fade passes 0.3 on the way down and is solid again past 0.3 on the way up.
CloudFade StepCloudFade(CloudFade fade, float dt);
