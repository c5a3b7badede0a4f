/*
 * Helpers attached to drawn objects are run inside a real engine loop: one forces a sorting order,
 * one copies a label's text, and two deal with effects that end. The fixture swaps the scene
 * builder for a recorder, so a scene load builds nothing and leaves just its name in a list. That
 * list shows whether a destroyed effect asked for the menu or kept out of a load already
 * requested.
 */
#include <gtest/gtest.h>

#include "platform/assets/config_error.hpp"
#include "platform/effects/effects_stepper.hpp"
#include "platform/effects/particle_system.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/render/text_mesh.hpp"
#include "presentation/AutoDestructParticleSystem.hpp"
#include "presentation/scr_prtclOnDestroy.hpp"
#include "presentation/scr_shadowLbl.hpp"
#include "presentation/scr_sortingZ.hpp"
#include "run/run_world.hpp"

namespace {

class RenderHelpers : public run_test::RunWorld {
  protected:
    RenderHelpers() {
        qw::EffectsStepper::Install(engine);
        engine.sceneBuilder = [this](qw::Engine&, const std::string& name) { loads.push_back(name); };
    }
    std::vector<std::string> loads;
};

TEST_F(RenderHelpers, SortingZTakesItsOrderBackNextFrame) {
    qw::GameObject& o = world.CreateObject("sprite");
    auto* r = o.AddComponent<qw::SpriteRenderer>();
    o.AddComponent<scr_sortingZ>()->zOrder = 7;
    Frames(1);
    // Something else changes the order after the component has set it. The 7 must return, so it is
    // written again in later frames, not just once at the start.
    r->sortingOrder = 1;
    Frames(1);
    EXPECT_EQ(r->sortingOrder, 7);
}

TEST_F(RenderHelpers, ShadowLabelCopiesItsParentsWordsOrNamesTheBrokenObject) {
    qw::GameObject& label = world.CreateObject("label");
    label.AddComponent<qw::TextMesh>()->text = "x3";
    qw::GameObject& shadow = world.CreateObject("shadow");
    shadow.transform().SetParent(&label.transform());
    auto* shadowText = shadow.AddComponent<qw::TextMesh>();
    shadow.AddComponent<scr_shadowLbl>();
    Frames(1);
    EXPECT_EQ(shadowText->text, "x3");

    // The parent here carries no text, so there is nothing to copy. The error has to come out of
    // the frame and name the object by its full path, which is what leads to the broken spot in a
    // scene.
    qw::GameObject& bare = world.CreateObject("bare");
    qw::GameObject& orphan = world.CreateObject("orphanShadow");
    orphan.transform().SetParent(&bare.transform());
    orphan.AddComponent<qw::TextMesh>();
    orphan.AddComponent<scr_shadowLbl>();
    try {
        Frames(1);
        FAIL() << "a shadow without a label above it is a broken scene";
    } catch (const qw::ConfigError& e) {
        EXPECT_NE(std::string(e.what()).find("bare/orphanShadow"), std::string::npos) << e.what();
    }
}

TEST_F(RenderHelpers, LoopingEffectIsNeverRemoved) {
    qw::GameObject& forever = world.CreateObject("forever");
    forever.AddComponent<qw::ParticleSystem>()->looping = true;
    forever.AddComponent<AutoDestructParticleSystem>();
    // A reference of this kind turns empty once its object is destroyed, where a plain C++
    // reference would be left dangling.
    const qw::Ref<qw::GameObject> ref(&forever);
    Frames(300);
    EXPECT_TRUE(ref.get());
}

TEST_F(RenderHelpers, PlayedOutEffectRemovesItselfAndReturnsToTheMenuOnce) {
    qw::GameObject& fx = world.CreateObject("fx");
    auto* ps = fx.AddComponent<qw::ParticleSystem>();
    ps->looping = false;
    ps->duration = 0.2f;
    fx.AddComponent<AutoDestructParticleSystem>();
    fx.AddComponent<scr_prtclOnDestroy>();
    const qw::Ref<qw::GameObject> ref(&fx);
    // The effect lasts 0.2 s, or 6 frames. The remaining frames of the 3 s give a repeated menu
    // request time to show up as a second entry.
    Frames(90);
    EXPECT_FALSE(ref.get());
    EXPECT_EQ(loads, (std::vector<std::string>{"sc_menu"}));
}

TEST_F(RenderHelpers, EffectDestroyedByALoadUnderWayDoesNotRedirectIt) {
    qw::GameObject& fx = world.CreateObject("fx");
    fx.AddComponent<scr_prtclOnDestroy>();
    // The load itself destroys the effect. Its destruction must not ask for the menu on top, so
    // the list holds one name.
    engine.RequestSceneLoad("sc_inGame");
    Frames(1);
    EXPECT_EQ(loads, (std::vector<std::string>{"sc_inGame"}));

    // And one destroyed in play while another load is already asked for leaves that load alone.
    qw::GameObject& other = world.CreateObject("other");
    other.AddComponent<scr_prtclOnDestroy>();
    // The order matters: the request stands before the object is destroyed, and the component has
    // to respect it.
    engine.RequestSceneLoad("sc_logo");
    qw::Destroy(other);
    Frames(1);
    EXPECT_EQ(loads, (std::vector<std::string>{"sc_inGame", "sc_logo"}));
}

}  // namespace
