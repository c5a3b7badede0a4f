/*
 * Measures and draws the sprite of one component. Each call looks the sprite up again through its
 * reference, which remembers the slot, so a changed sprite name takes effect at the next call.
 */
#include "platform/render/sprite_renderer.hpp"

#include "platform/assets/project_settings.hpp"
#include "platform/core/component_registration.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/render_context.hpp"
#include "platform/render/world_box.hpp"
#include "platform/system/log.hpp"

namespace qw {

Vector2 SpriteRenderer::spriteSize() const {
    const SpriteInfo* info = SpriteLibrary::Find(sprite);
    return info ? info->sizeUnits(ProjectSettings::Active().pixelsPerUnit) : Vector2{};
}

bool SpriteRenderer::GetBounds(Rect& out) const {
    const SpriteInfo* info = SpriteLibrary::Find(sprite);
    if (!info) return false;
    // A flip mirrors the picture about its pivot, so the box needs the pivot counted from the
    // other side: 0.25 becomes 0.75.
    const Vector2 pivot{flipX ? 1 - info->pivot.x : info->pivot.x, flipY ? 1 - info->pivot.y : info->pivot.y};
    out = WorldBox(transform(), info->sizeUnits(ProjectSettings::Active().pixelsPerUnit), pivot);
    return true;
}

void SpriteRenderer::Draw(RenderContext& context, const Camera& camera) {
    const SpriteInfo* info = SpriteLibrary::Find(sprite);
    if (!info) {
        // An empty name is a valid way to show nothing. warned_ is not cleared here, so a
        // component logs one line at most.
        if (!sprite.empty() && !warned_) {
            warned_ = true;
            Debug::LogError("SpriteRenderer on " + gameObject().Path() + ": no sprite named \"" +
                            sprite.name + "\"");
        }
        return;
    }
    const Transform& t = transform();
    const Vector3 s = t.lossyScale();
    // Flips are passed on as negative scale, so flipX on an object already scaled by -2 gives 2
    // and the two mirrorings cancel.
    const Vector2 scale{flipX ? -s.x : s.x, flipY ? -s.y : s.y};
    context.DrawSpriteWorld(camera, *info, t.position(), t.eulerZ(), scale, Tint(color, material.color),
                            material.mainTextureOffset);
}

}  // namespace qw

QW_COMPONENT(qw::SpriteRenderer, qw::Renderer) {
    AddRendererFields(type).QW_FIELD(sprite).QW_FIELD(color).QW_FIELD(flipX).QW_FIELD(flipY);
}
