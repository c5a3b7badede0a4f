#include "app/register_types.hpp"

#include "menu/menu_types.hpp"
#include "platform/audio/audio_types.hpp"
#include "platform/diagnostics/host_probe.hpp"
#include "platform/effects/register_effects_types.hpp"
#include "platform/physics/register_physics.hpp"
#include "platform/render/register_render.hpp"
#include "platform/ui/register_ui.hpp"
#include "profile/profile_types.hpp"
#include "run/chain_types.hpp"
#include "run/run_types.hpp"
#include "services/services_types.hpp"

namespace qw::app {

void RegisterAllTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterPhysicsTypes();
    RegisterRenderTypes();
    HostProbe::Register();
    RegisterEffectsTypes();
    RegisterAudioTypes();
    RegisterUiTypes();
    RegisterProfileTypes();
    RegisterMenuTypes();
    RegisterServicesTypes();
    RegisterRunTypes();
    RegisterChainTypes();
}

}  // namespace qw::app
