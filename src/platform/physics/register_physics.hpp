#pragma once

namespace qw {

// Registers Rigidbody2D and the collider types with the registry, so scene files can use them.
void RegisterPhysicsTypes();

}  // namespace qw
