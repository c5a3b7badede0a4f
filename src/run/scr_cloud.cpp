/*
 * Shows the fade of a cloud platform on its material and its physics layer. A landing sets
 * disappearFlag, and each Update then hands alpha, flag and layer to StepCloudFade and writes the
 * result back, so the object itself holds the state between frames.
 */
#include "run/scr_cloud.hpp"

#include "platform/core/component_registration.hpp"
#include "platform/core/time.hpp"
#include "run/cloud_fade.hpp"
#include "shared/physics_layers.hpp"

QW_COMPONENT(scr_cloud) {
    type.QW_FIELD(disappearFlag);
}

void scr_cloud::Awake() {
    renderer_ = GetComponent<qw::Renderer>();
}

// A cloud taken from the pool again starts whole and solid, whatever fade it was switched off in.
void scr_cloud::OnEnable() {
    disappearFlag = false;
    if (qw::Renderer* r = renderer_.get()) r->material.color.a = 1;
    gameObject().SetLayer(PhysicsLayers::kPlatform);
}

float scr_cloud::alpha() const {
    const qw::Renderer* r = renderer_.get();
    return r ? r->material.color.a : 1;
}

void scr_cloud::Update() {
    qw::Renderer* r = renderer_.get();
    // Without a renderer there is nowhere to keep alpha, so the cloud stays solid and the flag
    // stays set.
    if (!r) return;
    const CloudFade now =
        StepCloudFade({r->material.color.a, disappearFlag, gameObject().layer()}, qw::Time::deltaTime());
    r->material.color.a = now.alpha;
    disappearFlag = now.disappearing;
    if (now.layer != gameObject().layer()) gameObject().SetLayer(now.layer);
}
