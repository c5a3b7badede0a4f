#pragma once
// The unlock notice of the local and remote providers: a small banner at the top of the screen with the
// achievement's title, shown for a few seconds after each unlock, one at a time, as a platform's
// own services do. It only draws: the pointer and the keys go on to the game.
#include <cstddef>
#include <string>

#include "platform/engine/engine_system.hpp"
#include "platform/render/screen_painter.hpp"

namespace qw {

class ServicesScreens;

class LocalGameServicesNotice final : public EngineSystem, public ScreenPainter {
  public:
    static constexpr float kSeconds = 3.0f;

    // The provider must outlive every frame of the engine this is added to.
    explicit LocalGameServicesNotice(ServicesScreens& services);

    void LateFrame(Engine& engine) override;
    void PaintScreen(RenderContext& context) override;

    // Advances the notice by `seconds` of real time: the shown one fades, the next one waits.
    void Advance(float seconds);
    bool Showing() const { return remaining_ > 0; }
    const std::string& Title() const { return title_; }

  private:
    ServicesScreens& services_;
    std::size_t shown_ = 0;  // unlocks of the provider already announced
    float remaining_ = 0;
    float age_ = 0;
    std::string title_;  // reserved, so a new notice does not allocate
};

}  // namespace qw
