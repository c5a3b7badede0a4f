#pragma once
#include "platform/core/transform.hpp"
#include "platform/render/geometry.hpp"

namespace qw {

// The world-space box around a rectangle of `size` units whose pivot (a fraction from its
// bottom left) sits on the transform's position, turned and scaled with it.
Rect WorldBox(const Transform& t, Vector2 size, Vector2 pivot);

}  // namespace qw
