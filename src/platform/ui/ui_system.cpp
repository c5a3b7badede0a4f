#include "platform/ui/ui_system.hpp"

#include "platform/core/world.hpp"
#include "platform/engine/engine.hpp"
#include "platform/input/input.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/selectable.hpp"
#include "platform/ui/ui_painter.hpp"

namespace qw {

UiSystem::UiSystem(Hooks hooks) : hooks_(std::move(hooks)) {}
UiSystem::~UiSystem() = default;

void UiSystem::SetPainter(std::unique_ptr<UiPainter> painter) {
    painter_ = std::move(painter);
}

Vector2 UiSystem::screenSize() const {
    return hooks_.screenSize ? hooks_.screenSize() : Vector2{1080, 1920};
}

void UiSystem::BeginFrame(Engine& engine) {
    layout_.Build(engine.world(), screenSize());
    router_.Route(Input::state(), layout_, hooks_.pickWorld);
}

void UiSystem::SceneUnloaded(Engine&) {
    router_.Clear();
}

void UiSystem::Render(Engine& engine) {
    if (painter_) Draw(engine.world(), *painter_);
}

void UiSystem::Draw(World& world, UiPainter& painter) {
    layout_.Build(world, screenSize());
    for (const UiNode& n : layout_.nodes())
        if (n.selectable) n.selectable->ShowState();
    for (const UiNode& n : layout_.nodes())
        if (n.graphic && n.graphic->isActiveAndEnabled()) n.graphic->Draw(painter, n.rect, n.scale);
}

std::optional<Vector2> UiSystem::ScreenPointOf(GameObject& object) {
    if (World* w = World::current()) layout_.Build(*w, screenSize());
    if (const UiNode* n = layout_.Find(object)) return n->rect.center();
    if (hooks_.worldScreenPoint) return hooks_.worldScreenPoint(object);
    return std::nullopt;
}

}  // namespace qw
