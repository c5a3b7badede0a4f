#pragma once
#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

// A carrot counter's answer when carrots are spent or granted where the player is looking: its
// plate (the label's parent) swells and settles while a glow behind it fades; the buttons sound it.
// Purchases are heard through the market's event; a grant calls Play from its pack button.
class scr_balanceFeedback : public qw::Component {
  public:
    qw::Ref<qw::GameObject> glow;  // an image behind the plate, shown while the answer plays
    float duration = 0.4f;         // seconds of real time: dialogs may stop game time
    float swell = 0.25f;           // the plate's growth at the height of the answer

    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    void Play();

  private:
    void Settle();
    float age_ = -1;  // below 0: at rest
    bool subscribed_ = false;
};
