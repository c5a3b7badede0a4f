#include "menu/scr_btnLoadScene.hpp"

#include "platform/core/registry.hpp"
#include "platform/engine/engine.hpp"
#include "platform/system/log.hpp"

void scr_btnLoadScene::Register() {
    qw::Registry::Type<scr_btnLoadScene>("scr_btnLoadScene")
        .Field("lvlString", &scr_btnLoadScene::lvlString)
        .Method("GoToScene", &scr_btnLoadScene::GoToScene);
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
