#pragma once
#include <functional>
#include <memory>
#include <optional>

#include "platform/core/math.hpp"
#include "platform/engine/engine_system.hpp"
#include "platform/ui/pointer_router.hpp"
#include "platform/ui/ui_layout.hpp"

namespace qw {

class GameObject;
class UiPainter;
class World;

// The interface's turn in the frame: after the devices and the script have written this frame's
// input, presses go to the widgets (or the world); after the world is drawn, the canvases are.
class UiSystem : public EngineSystem {
  public:
    struct Hooks {
        // The topmost world collider's object under a screen point.
        PointerRouter::WorldPick pickWorld;
        // Where a world object (a collider) shows on the screen, for scripted taps.
        std::function<std::optional<Vector2>(GameObject&)> worldScreenPoint;
        // Pixel size of the surface drawn to.
        std::function<Vector2()> screenSize;
    };

    explicit UiSystem(Hooks hooks = {});
    ~UiSystem() override;

    void SetPainter(std::unique_ptr<UiPainter> painter);
    UiPainter* painter() const { return painter_.get(); }

    void BeginFrame(Engine& engine) override;
    void SceneUnloaded(Engine& engine) override;
    void Render(Engine& engine) override;
    // Lays out and draws every canvas with the painter, selectables' tints applied.
    void Draw(World& world, UiPainter& painter);

    // The centre of a widget on the screen, or of a world object through the hook.
    std::optional<Vector2> ScreenPointOf(GameObject& object);

    Vector2 screenSize() const;
    const UiLayout& layout() const { return layout_; }

  private:
    Hooks hooks_;
    std::unique_ptr<UiPainter> painter_;
    UiLayout layout_;
    PointerRouter router_;
};

}  // namespace qw
