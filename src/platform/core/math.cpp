/*
 * Builds and applies rotations as quaternions that are expected to have unit length. Euler turns
 * three angles into one quaternion, the products combine or apply such rotations, and zDegrees
 * reads an angle back.
 */
#include "platform/core/math.hpp"

namespace qw {

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
    // Same convention as the common engines: z, then x, then y.
    const float hx = xDeg * Mathf::Deg2Rad * 0.5f, hy = yDeg * Mathf::Deg2Rad * 0.5f,
                hz = zDeg * Mathf::Deg2Rad * 0.5f;
    const float cx = std::cos(hx), sx = std::sin(hx), cy = std::cos(hy), sy = std::sin(hy), cz = std::cos(hz),
                sz = std::sin(hz);
    Quaternion q;
    // The product y * x * z written out. Euler(0, 0, 90) gives z and w of about 0.707, x and y 0.
    q.w = cy * cx * cz + sy * sx * sz;
    q.x = cy * sx * cz + sy * cx * sz;
    q.y = sy * cx * cz - cy * sx * sz;
    q.z = cy * cx * sz - sy * sx * cz;
    return q;
}

// The right operand's rotation acts first, so a * b turns by b, then by a.
Quaternion Quaternion::operator*(const Quaternion& o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

Vector3 Quaternion::operator*(Vector3 v) const {
    // v' = v + 2w(q x v) + 2 q x (q x v)
    const float tx = 2 * (y * v.z - z * v.y), ty = 2 * (z * v.x - x * v.z), tz = 2 * (x * v.y - y * v.x);
    return {v.x + w * tx + (y * tz - z * ty), v.y + w * ty + (z * tx - x * tz),
            v.z + w * tz + (x * ty - y * tx)};
}

// atan2 limits the result to -180..180: Euler(0, 0, 270) reads back as -90.
float Quaternion::zDegrees() const {
    return std::atan2(2 * (w * z + x * y), 1 - 2 * (y * y + z * z)) * Mathf::Rad2Deg;
}

}  // namespace qw
