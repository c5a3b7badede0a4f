/*
 * Joins layout, pointer routing and key focus for each frame. BeginFrame lays out the world and
 * feeds input to the router and then the focus, Draw lays it out again and paints it, and
 * ScreenPointOf answers for single objects. All three rebuild the same layout, so its nodes hold
 * only until the next of these calls.
 */
#include "platform/ui/ui_system.hpp"

#include "platform/core/world.hpp"
#include "platform/engine/engine.hpp"
#include "platform/input/input.hpp"
#include "platform/render/display.hpp"
#include "platform/ui/world_pointer.hpp"

namespace qw {

UiSystem::Hooks UiSystem::DefaultHooks() {
    Hooks h;
    h.pickWorld = [](Vector2 screen) { return WorldPointer::ObjectAt(screen); };
    h.worldScreenPoint = &WorldPointer::ScreenPointOf;
    h.screenSize = [] {
        return Vector2{static_cast<float>(Display::width()), static_cast<float>(Display::height())};
    };
    return h;
}

UiSystem::UiSystem(Hooks hooks) : hooks_(std::move(hooks)) {}

Vector2 UiSystem::screenSize() const {
    // Without a screenSize hook the layout still gets a usable size, an upright 1080 by 1920.
    return hooks_.screenSize ? hooks_.screenSize() : Vector2{1080, 1920};
}

void UiSystem::BeginFrame(Engine& engine) {
    // Most frames press nothing: they need no layout.
    const bool pointer = PointerRouter::HasEvents(Input::state());
    const bool keys = focus_.Wants(Input::state());
    // A focus in use follows panels as they open and close, keys or not.
    if (!pointer && !keys && !focus_.Tracking()) return;
    layout_.Build(engine.world(), screenSize());
    if (pointer) router_.Route(Input::state(), layout_, hooks_.pickWorld);
    focus_.Handle(Input::state(), layout_.nodes(), engine.world(), engine.sceneName());
}

void UiSystem::SceneUnloaded(Engine&) {
    router_.Clear();
    focus_.Clear();
}

void UiSystem::Draw(World& world, UiPainter& painter) {
    // Objects may have moved, appeared or gone since BeginFrame, which may also have skipped its
    // layout.
    layout_.Build(world, screenSize());
    layout_.Draw(painter);
    FocusNavigator::DrawMarker(painter, layout_.nodes());
}

std::optional<Vector2> UiSystem::ScreenPointOf(GameObject& object) {
    if (World* w = World::current()) layout_.Build(*w, screenSize());
    // An object with a node answers with its rectangle's centre; any other is handed to the world
    // hook.
    if (const UiNode* n = layout_.Find(object)) return n->rect.center();
    if (hooks_.worldScreenPoint) return hooks_.worldScreenPoint(object);
    return std::nullopt;
}

}  // namespace qw
