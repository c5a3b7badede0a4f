#include "menu/scr_btnLoadScene.hpp"

#include "platform/core/component_registration.hpp"
#include "platform/engine/engine.hpp"
#include "platform/system/log.hpp"

QW_COMPONENT(scr_btnLoadScene) {
    type.QW_FIELD(lvlString).QW_METHOD(GoToScene);
}

void scr_btnLoadScene::GoToScene() {
    // A missing scene would tear the current one down for nothing: stay and say so.
    if (qw::Engine* engine = qw::Engine::current())
        if (engine->assets().FindFile("scenes", lvlString, {".json"}).empty()) {
            qw::Debug::LogError("scr_btnLoadScene on " + gameObject().Path() + ": no scene \"" + lvlString +
                                "\"");
            return;
        }
    qw::SceneManager::LoadScene(lvlString);
}
