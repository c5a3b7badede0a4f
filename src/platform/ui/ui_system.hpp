#pragma once
#include <functional>
#include <optional>

#include "platform/core/math.hpp"
#include "platform/engine/engine_system.hpp"
#include "platform/ui/focus_navigator.hpp"
#include "platform/ui/pointer_router.hpp"
#include "platform/ui/ui_layout.hpp"

namespace qw {

class GameObject;
class UiPainter;
class World;

// The interface's turn in the frame: after the devices and the script have written this frame's
// input, presses go to the widgets, or else to the world. The canvases draw themselves over the
// cameras as screen overlays of the render system.
class UiSystem : public EngineSystem {
  public:
    struct Hooks {
        // The topmost world collider's object under a screen point.
        PointerRouter::WorldPick pickWorld;
        // Where a world object (its collider) shows on the screen, for scripted taps.
        std::function<std::optional<Vector2>(GameObject&)> worldScreenPoint;
        // Pixel size of the surface drawn to.
        std::function<Vector2()> screenSize;
    };
    // The main camera and the 2D physics world for the world, the display for the screen.
    static Hooks DefaultHooks();

    explicit UiSystem(Hooks hooks = DefaultHooks());

    void BeginFrame(Engine& engine) override;
    void SceneUnloaded(Engine& engine) override;

    // Lays out every canvas of the world and draws it with the painter.
    void Draw(World& world, UiPainter& painter);

    // Lays every canvas out as it shows now, for those who read layout().
    void Relayout(World& world) { layout_.Build(world, screenSize()); }

    // The centre of a widget on the screen, or of a world object through the hook.
    std::optional<Vector2> ScreenPointOf(GameObject& object);

    Vector2 screenSize() const;
    const UiLayout& layout() const { return layout_; }
    const FocusNavigator& focus() const { return focus_; }

  private:
    Hooks hooks_;
    UiLayout layout_;
    PointerRouter router_;
    FocusNavigator focus_;
};

}  // namespace qw
