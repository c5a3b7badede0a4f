#include "app/register_types.hpp"

#include "platform/core/registry.hpp"

namespace qw::app {

void RegisterAllTypes() {
    // Each component queues its own registration from its source file; this runs them once.
    Registry::RegisterQueued();
}

}  // namespace qw::app
