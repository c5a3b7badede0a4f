#pragma once
// The house ads on the screen: the banner strip and the full-screen placard, drawn over the
// interface. While a placard is up it is modal: this frame's pointer, keys and steering are taken
// away before the interface or the game sees them, and only a click on its close control (or Escape /
// back) answers. Runs after the devices and the script, before the interface.
#include "platform/core/math.hpp"
#include "platform/engine/engine_system.hpp"
#include "platform/render/geometry.hpp"
#include "platform/render/screen_painter.hpp"
#include "platform/ui/modal_clicks.hpp"

namespace qw {

class HouseAds;
struct InputState;

// Where the parts of the house ads sit on a screen of that size, in pixels from the bottom left.
struct HouseAdsLayout {
    float scale = 1;  // screen pixels per unit of a 1080 x 1920 design
    Rect card;
    Rect close;
    Rect art;
    Rect bar;  // the countdown's track
    Rect bannerTop, bannerBottom;

    static HouseAdsLayout For(Vector2 screen);
};

class HouseAdsScreen final : public EngineSystem, public ScreenPainter {
  public:
    // The provider must outlive every frame of the engine this is added to.
    explicit HouseAdsScreen(HouseAds& ads) : ads_(ads) {}

    void BeginFrame(Engine& engine) override;
    void PaintScreen(RenderContext& context) override;

    // The modal step alone, for a screen of the given size: true when it closed the placard.
    bool Intercept(InputState& input, Vector2 screen);

  private:
    HouseAds& ads_;
    ModalClicks clicks_;
    int shownSecond_ = -1;
    char countdown_[48] = {};

    void PaintBanner(RenderContext& context, const HouseAdsLayout& layout);
    void PaintPlacard(RenderContext& context, const HouseAdsLayout& layout);
};

}  // namespace qw
