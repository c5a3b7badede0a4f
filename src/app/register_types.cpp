#include "app/register_types.hpp"

#include "platform/diagnostics/host_probe.hpp"

namespace qw::app {

void RegisterAllTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    HostProbe::Register();
}

}  // namespace qw::app
