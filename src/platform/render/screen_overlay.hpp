#pragma once
#include "platform/core/component.hpp"

namespace qw {

class RenderContext;

// Something drawn over every camera in screen pixels, such as an interface canvas. The render
// system draws the live ones after the cameras, lowest overlayOrder first.
class ScreenOverlay : public Component {
  public:
    int overlayOrder = 0;

    void OnEnable() override;
    void OnDisable() override;
    virtual void DrawOverlay(RenderContext& context) = 0;

  protected:
    ScreenOverlay() = default;
    ScreenOverlay(const ScreenOverlay&) = default;
};

}  // namespace qw
