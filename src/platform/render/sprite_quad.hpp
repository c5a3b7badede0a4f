#pragma once
#include <optional>

#include "platform/core/math.hpp"

namespace qw {

// One sprite placed on the screen. Screen coordinates are pixels from the bottom-left corner,
// like pointer positions.
struct SpriteQuad {
    Vector2 position;    // where the pivot goes
    Vector2 size;        // pixels; a negative side mirrors the picture
    float rotation = 0;  // degrees, counter-clockwise about the pivot
    Color color = Color::white();
    Vector2 uvOffset;              // texture offset in whole sizes; the picture wraps around
    std::optional<Vector2> pivot;  // fraction of the size from the bottom left; the sprite's own when empty
};

}  // namespace qw
