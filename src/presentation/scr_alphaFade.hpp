#pragma once
#include "platform/core/component.hpp"
#include "presentation/drawables.hpp"

// Fades its drawable in (speed above 0) or out after a delay counted from its last enabling.
class scr_alphaFade : public qw::Component {
  public:
    float speed = 1;
    float delay = 0;

    void OnEnable() override;
    void Update() override;

  private:
    float startTime = 0;
    // Looked up when enabled rather than every frame.
    presentation::Drawables drawables;
};
