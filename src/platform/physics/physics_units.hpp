#pragma once
#include <box2d/b2_math.h>

#include "platform/core/math.hpp"

namespace qw {

// Box2D clamps a body's translation to 2 m per step. The fastest body moves about 300 units/s,
// 6 units per 0.02 s step: at a quarter metre per unit that is 1.5 m, safely under the clamp.
// Everything outside the physics module sees units only.
inline constexpr float kMetresPerUnit = 0.25f;
inline constexpr float kUnitsPerMetre = 1.0f / kMetresPerUnit;

inline b2Vec2 ToMetres(Vector2 v) {
    return {v.x * kMetresPerUnit, v.y * kMetresPerUnit};
}
inline Vector2 ToUnits(b2Vec2 v) {
    return {v.x * kUnitsPerMetre, v.y * kUnitsPerMetre};
}

}  // namespace qw
