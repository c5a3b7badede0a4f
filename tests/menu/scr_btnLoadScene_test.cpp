/*
 * Checks that a scene button asked for an unknown scene builds nothing and logs a line naming both
 * the button and the scene, and that the same button still loads a scene that does exist. The
 * engine is given the real assets folder, and the builder only counts its calls.
 */
#include "menu/scr_btnLoadScene.hpp"

#include <gtest/gtest.h>

#include "platform/engine/engine.hpp"
#include "platform/system/log.hpp"
#include "support/build_paths.hpp"

namespace {

TEST(SceneButton, AMissingSceneKeepsTheCurrentOneAndSaysSo) {
    qw::EngineOptions options;
    options.assets = QW_ASSETS;
    qw::Engine engine(options);
    int built = 0;
    engine.sceneBuilder = [&built](qw::Engine&, const std::string&) { ++built; };
    qw::GameObject& o = engine.world().CreateObject("btn_menu");
    auto* button = o.AddComponent<scr_btnLoadScene>();

    button->lvlString = "sc_nowhere";
    button->GoToScene();
    engine.Frame(1.0 / 30.0);
    EXPECT_EQ(built, 0);
    const auto lines = qw::Debug::Lines(1);
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find("btn_menu"), std::string::npos) << lines.back();
    EXPECT_NE(lines.back().find("sc_nowhere"), std::string::npos) << lines.back();

    button->lvlString = "sc_inGame";
    button->GoToScene();
    engine.Frame(1.0 / 30.0);
    EXPECT_EQ(built, 1);
    EXPECT_EQ(engine.sceneName(), "sc_inGame");
}

}  // namespace
