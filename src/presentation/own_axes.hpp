#pragma once
#include "platform/core/transform.hpp"

namespace presentation {

// Moves an object along its own (rotated) axes by a world-sized step.
inline void TranslateSelf(qw::Transform& t, qw::Vector3 step) {
    t.SetPosition(t.position() + t.rotation() * step);
}

// Turns an object about its own z axis.
inline void RotateSelfZ(qw::Transform& t, float degrees) {
    t.SetLocalRotation(t.localRotation() * qw::Quaternion::AngleZ(degrees));
}

}  // namespace presentation
