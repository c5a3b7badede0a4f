#pragma once

namespace qw {

// Registers Renderer, Camera, CameraFollow2D, SpriteRenderer and TextMesh for scene files.
void RegisterRenderTypes();

}  // namespace qw
