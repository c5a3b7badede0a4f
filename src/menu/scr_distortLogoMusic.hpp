#pragma once
// The logo screen's music sinks into a muffle: the low-pass cutoff on the same object falls
// steadily while the screen is up.
#include "platform/audio/audio_low_pass_filter.hpp"
#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

class scr_distortLogoMusic : public qw::Component {
  public:
    void Start() override;
    void Update() override;

  private:
    qw::Ref<qw::AudioLowPassFilter> sndDistort;
};
