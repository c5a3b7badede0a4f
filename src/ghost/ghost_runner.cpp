#include "ghost/ghost_runner.hpp"

#include "platform/core/game_object.hpp"
#include "platform/engine/engine.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/render_context.hpp"
#include "platform/render/sprite_library.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/render/text_style.hpp"
#include "profile/ghost_preference.hpp"
#include "run/scr_player.hpp"

namespace qw::ghost {

namespace {
constexpr Color kGhostTint{0.75f, 0.9f, 1.0f, 0.55f};
constexpr Color kMarkerInk{1.0f, 1.0f, 1.0f, 0.85f};
constexpr Color kMarkerShade{0.1f, 0.15f, 0.3f, 0.55f};
}  // namespace

void GhostRunner::SceneLoaded(Engine& engine) {
    ghost_.reset();
    runFrame_ = 0;
    if (engine.sceneName() != options_.runScene || !GhostShown() || !options_.source) return;
    ghost_ = options_.source();
    if (ghost_ && ghost_->track.empty()) ghost_.reset();
    if (ghost_) label_ = "best " + std::to_string(ghost_->height);
}

void GhostRunner::LateFrame(Engine&) {
    if (ghost_) ++runFrame_;
}

void GhostRunner::PaintScreen(RenderContext& context) {
    if (!ghost_ || !GhostShown()) return;
    const scr_player* bunny = scr_player::instance();
    const Camera* camera = Camera::main();
    if (!bunny || !camera) return;
    // The track keeps the bunny as each frame's input reached it: the end of the frame before.
    const std::optional<Vector2> at = ghost_->track.At(static_cast<double>(runFrame_ + 1));
    if (!at) return;
    const SpriteRenderer* look = bunny->gameObject().GetComponentInChildren<SpriteRenderer>();
    const SpriteInfo* sprite = look ? SpriteLibrary::Find(look->sprite) : nullptr;
    const Vector3 position{at->x, at->y, 0};
    if (sprite && sprite->valid) {
        const Vector3 scale = look->transform().lossyScale();
        // Its own offset from the bunny's origin, as the player's sprite has.
        const Vector3 offset = look->transform().position() - bunny->transform().position();
        context.DrawSpriteWorld(*camera, *sprite, position + offset, 0, {scale.x, scale.y}, kGhostTint);
    }
    // The height marker: the best run's height, over the ghost, kept on the screen's edge while
    // the ghost is out of sight above or below.
    Vector3 screen = camera->WorldToScreenPoint(position + Vector3{0, 1.1f, 0});
    const float top = static_cast<float>(context.height()) - 40, bottom = 150;
    screen.y = screen.y > top ? top : (screen.y < bottom ? bottom : screen.y);
    TextStyle style;
    style.fontSize = 24;
    style.bold = true;
    style.richText = false;
    style.alignment = TextAlignment::Center;
    style.color = kMarkerShade;
    context.DrawText(style, label_, {screen.x + 2, screen.y - 2}, {0.5f, 0});
    style.color = kMarkerInk;
    context.DrawText(style, label_, {screen.x, screen.y}, {0.5f, 0});
}

}  // namespace qw::ghost
