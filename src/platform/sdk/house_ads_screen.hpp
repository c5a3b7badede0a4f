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

// Where the parts of the house ads sit, in pixels from the bottom left: inside an area of the screen
// (the game's view clear of the insets), or over a whole screen of that size.
struct HouseAdsLayout {
    float scale = 1;  // screen pixels per unit of a 1080 x 1920 design
    Rect card;
    Rect close;
    Rect art;
    Rect bar;  // the countdown's track
    Rect bannerTop, bannerBottom;

    static HouseAdsLayout Within(const Rect& area);
    static HouseAdsLayout For(Vector2 screen) { return Within(Rect{0, 0, screen.x, screen.y}); }
};

class HouseAdsScreen final : public EngineSystem, public ScreenPainter {
  public:
    // The provider must outlive every frame of the engine this is added to.
    explicit HouseAdsScreen(HouseAds& ads) : ads_(ads) {}

    void BeginFrame(Engine& engine) override;
    void PaintScreen(RenderContext& context) override;  // the banner
    void PaintModal(RenderContext& context) override;   // the placard

    // The modal step alone, for the layout in that area: true when it closed the placard.
    bool InterceptIn(InputState& input, const Rect& area);
    bool Intercept(InputState& input, Vector2 screen) {
        return InterceptIn(input, Rect{0, 0, screen.x, screen.y});
    }

  private:
    HouseAds& ads_;
    ModalClicks clicks_;
    int shownSecond_ = -1;
    char countdown_[48] = {};

    void PaintBanner(RenderContext& context, const HouseAdsLayout& layout);
    void PaintPlacard(RenderContext& context, const HouseAdsLayout& layout, const Rect& view);
};

}  // namespace qw
