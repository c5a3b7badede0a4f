#pragma once
// Something outside the scene drawn over everything in screen pixels, after the interface
// canvases: an SDK's own screens. Painters register themselves for as long as they live. Modal
// screens paint in a second pass, so a strip like the ad banner never covers one.
#include <vector>

namespace qw {

class RenderContext;

class ScreenPainter {
  public:
    virtual ~ScreenPainter();
    virtual void PaintScreen(RenderContext& context) = 0;
    virtual void PaintModal(RenderContext&) {}

    // Draws every live painter in the order they were made, then every modal pass in that order.
    static void PaintAll(RenderContext& context);

  protected:
    ScreenPainter();
    ScreenPainter(const ScreenPainter&) = delete;
    ScreenPainter& operator=(const ScreenPainter&) = delete;
};

}  // namespace qw
