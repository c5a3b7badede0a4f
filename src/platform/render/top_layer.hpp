#pragma once
// Something an engine system draws over everything else in the frame, the scene's own overlays
// included, such as a provider's full-screen panel.
namespace qw {

class RenderContext;

class TopLayer {
  public:
    virtual void DrawTopLayer(RenderContext& context) = 0;

  protected:
    ~TopLayer() = default;
};

}  // namespace qw
