// The screens that move on to another scene by themselves: on a release anywhere, and once a
// fade has run past fully opaque.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menu/scr_fader.hpp"
#include "menu/scr_tapAnywhere.hpp"
#include "platform/core/registry.hpp"
#include "platform/engine/engine.hpp"
#include "platform/input/input.hpp"
#include "platform/render/sprite_renderer.hpp"

namespace {

// Records the names of requested scenes in built. The input state is global, so it is set back to
// its default both before and after each test, and a button left down cannot carry over.
class SceneLoaders : public ::testing::Test {
  protected:
    SceneLoaders() {
        qw::Registry::RegisterQueued();
        qw::Input::state() = qw::InputState{};
        engine.sceneBuilder = [this](qw::Engine&, const std::string& name) { built.push_back(name); };
    }
    ~SceneLoaders() override { qw::Input::state() = qw::InputState{}; }
    // BeginFrame comes after the engine's frame, so input set by a test is seen by that frame
    // before the state moves on.
    void Frame() {
        engine.Frame(1.0 / 30);
        qw::Input::state().BeginFrame();
    }
    qw::Engine engine;
    std::vector<std::string> built;
};

// Goes through press, hold and release. The list has to stay empty through the first two, and the
// release then asks for the scene exactly once.
TEST_F(SceneLoaders, ATapAnywhereLoadsOnTheReleaseNotThePress) {
    auto* tap = engine.world().CreateObject("Logo").AddComponent<scr_tapAnywhere>();
    tap->warpToLvl = "sc_menu";
    qw::InputState& in = qw::Input::state();
    in.mouseDown = in.mouseHeld = true;
    Frame();
    Frame();  // held
    EXPECT_TRUE(built.empty());
    in.mouseHeld = false;
    in.mouseUp = true;
    Frame();
    EXPECT_EQ(built, (std::vector<std::string>{"sc_menu"}));
}

TEST_F(SceneLoaders, AFaderLoadsOnlyOnceItsAlphaIsPastOneAndAQuarter) {
    const struct {
        float alpha;
        bool loads;
    } cases[] = {{0.0f, false}, {1.0f, false}, {1.25f, false}, {1.2501f, true}, {1.5f, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.alpha);
        built.clear();
        qw::GameObject& o = engine.world().CreateObject("Fade");
        auto* sprite = o.AddComponent<qw::SpriteRenderer>();
        o.AddComponent<scr_fader>()->warpToLvl = "sc_menu";
        sprite->material.color.a = c.alpha;
        // A load may destroy the sprite, so it is watched through a reference that turns null and
        // not through the raw pointer.
        const qw::Ref<qw::SpriteRenderer> watched = sprite;
        for (int i = 0; i < 3; ++i) Frame();
        EXPECT_EQ(built.empty(), !c.loads);
        // A load takes the old scene down; a fader that stays has left its alpha alone.
        if (qw::SpriteRenderer* still = watched.get()) {
            EXPECT_EQ(still->material.color.a, c.alpha) << "the fader only watches";
            // A fader that stayed is removed, so that it is not still around in the next case.
            engine.world().Destroy(still->gameObject());
        }
        Frame();
    }
}

// With no sprite there is no alpha to watch, and the fader has to stay idle without failing.
TEST_F(SceneLoaders, AFaderWithoutASpriteNeverLoads) {
    engine.world().CreateObject("Fade").AddComponent<scr_fader>()->warpToLvl = "sc_menu";
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_TRUE(built.empty());
}

}  // namespace
