#include "menu/scr_distortLogoMusic.hpp"

#include "platform/core/component_registration.hpp"
#include "platform/core/time.hpp"

namespace {
constexpr float kFallPerSecond = 650.0f;  // Hz
}  // namespace

void scr_distortLogoMusic::Start() {
    sndDistort = GetComponent<qw::AudioLowPassFilter>();
}

void scr_distortLogoMusic::Update() {
    // No floor: the filter takes a cutoff at or below zero as silence, so the music fades out.
    if (qw::AudioLowPassFilter* filter = sndDistort.get())
        filter->cutoffFrequency -= kFallPerSecond * qw::Time::deltaTime();
}

QW_COMPONENT(scr_distortLogoMusic) {}
