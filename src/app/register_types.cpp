#include "app/register_types.hpp"

#include "platform/diagnostics/host_probe.hpp"
#include "run/run_types.hpp"

namespace qw::app {

void RegisterAllTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    HostProbe::Register();
    RegisterRunTypes();
}

}  // namespace qw::app
