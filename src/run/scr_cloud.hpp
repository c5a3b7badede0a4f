#pragma once
#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/render/renderer.hpp"

// A cloud platform: after a landing it fades out through its material colour, stops being solid,
// and comes back.
class scr_cloud : public qw::Component {
  public:
    bool disappearFlag = false;

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    // The fade value: the alpha of the cloud's own material colour.
    float alpha() const;

  private:
    qw::Ref<qw::Renderer> renderer_;
};
