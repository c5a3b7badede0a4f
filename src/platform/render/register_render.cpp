#include "platform/render/register_render.hpp"

#include "platform/core/registry.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/camera_follow_2d.hpp"
#include "platform/render/renderer.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/render/text_mesh.hpp"

namespace qw {

void RegisterRenderTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    // The base first, so the kinds below can name it and "renderer" references resolve.
    auto base = Registry::Type<Renderer>("Renderer");
    AddRendererFields(base);
    RegisterCamera();
    RegisterCameraFollow2D();
    RegisterSpriteRenderer();
    RegisterTextMesh();
}

}  // namespace qw
