#pragma once
#include "platform/audio/clip_asset.hpp"
#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/effects/animator.hpp"

// A chicken on a platform: stomped, it is flattened and springs the bunny higher on its next
// launch. The menu's chicken derives from it, keeps its fields, its contact and ResetAnim, and
// replaces its first-frame and enabling steps.
class scr_chicken : public qw::Component {
  public:
    qw::Ref<qw::Animator> anim;
    qw::AudioClipAsset snd_flattened;
    qw::Ref<qw::GameObject> prtcl_feather;
    qw::Ref<qw::GameObject> lbl_tutorial;

    void Start() override;
    void OnEnable() override;
    void OnCollisionEnter2D(qw::GameObject& other) override;

    // Bound from the flattened animation: the chicken stands up again.
    void ResetAnim();

  protected:
    // Every contact is a stomp, also on a chicken still flat: only the bunny can touch it.
    virtual void Stomp();
};
