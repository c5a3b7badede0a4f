#include "presentation/scr_prtclOnDestroy.hpp"

#include "platform/core/component_registration.hpp"
#include "platform/engine/engine.hpp"

QW_COMPONENT(scr_prtclOnDestroy) {}

void scr_prtclOnDestroy::OnDestroy() {
    qw::Engine* engine = qw::Engine::current();
    // Destroyed because another scene is on its way in: that load goes on as asked.
    if (!engine || engine->sceneLoadPending()) return;
    engine->RequestSceneLoad("sc_menu");
}
