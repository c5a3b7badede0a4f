// The showcase prefabs as a scene file builds them: a burst of stars, a looping puff and two
// animated chickens, drawn with the game's own sprites.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "platform/assets/config_error.hpp"
#include "platform/assets/project_settings.hpp"
#include "platform/core/registry.hpp"
#include "platform/effects/animator.hpp"
#include "platform/effects/effects_stepper.hpp"
#include "platform/effects/particle_system.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/scene_loader.hpp"
#include "platform/render/render_system.hpp"
#include "platform/render/sprite_library.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/system/log.hpp"
#include "support/build_paths.hpp"

namespace qw::test {
namespace {

namespace fs = std::filesystem;

// An asset folder of the fixture's scenes and prefabs beside the game's sprites.
class Showcase : public ::testing::Test {
  protected:
    void SetUp() override {
        Debug::SetEcho(false);
        qw::Registry::RegisterQueued();
        // The active settings are shared beyond this fixture, so the old ones are kept for
        // TearDown to put back.
        saved_ = ProjectSettings::Active();
        ProjectSettings::SetActive(ProjectSettings::Load(fs::path(QW_ASSETS) / "config" / "project.json"));
        // The process id keeps test processes that run side by side out of each other's folder.
        // Ids are reused, so whatever an earlier run left under the same name is removed first.
        root_ = fs::temp_directory_path() / ("qw_effects_" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_);
        const fs::path fixtures = fs::path(QW_TEST_FIXTURES) / "effects";
        // Links bring the game's sprites and the fixture's scenes and prefabs under one asset root
        // without copying them. The remove_all in TearDown deletes the links, not the folders they
        // point to.
        fs::create_directory_symlink(fs::path(QW_ASSETS) / "sprites", root_ / "sprites");
        fs::create_directory_symlink(fixtures / "prefabs", root_ / "prefabs");
        fs::create_directory_symlink(fixtures / "scenes", root_ / "scenes");
        SpriteLibrary::Reset();

        EngineOptions o;
        o.assets = root_;
        engine_ = std::make_unique<Engine>(o);
        EffectsStepper::Install(*engine_);
        // The engine takes ownership of the system; render_ only borrows it and must not be used
        // once engine_ is reset.
        render_ =
            &engine_->AddSystem(std::make_unique<RenderSystem>(std::make_unique<Window>(WindowOptions{})));
        loader_ = std::make_unique<SceneLoader>(*engine_);
        SceneLoader::Install(*engine_, *loader_);
    }
    void TearDown() override {
        // The loader was built on a reference to the engine, so it goes first. The folder is
        // removed last, when nothing is left that was opened on it.
        loader_.reset();
        engine_.reset();
        SpriteLibrary::Reset();
        ProjectSettings::SetActive(saved_);
        fs::remove_all(root_);
        Debug::SetEcho(true);
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) engine_->Frame(1.0 / 30.0);
    }
    template <class T>
    T& On(const char* path) {
        GameObject* o = engine_->world().FindByPath(path);
        EXPECT_NE(o, nullptr) << path;
        return *o->GetComponent<T>();
    }

    fs::path root_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<SceneLoader> loader_;
    RenderSystem* render_ = nullptr;

  private:
    ProjectSettings saved_;
};

TEST_F(Showcase, PlaysAsThePrefabsSay) {
    engine_->LoadSceneNow("effects_showcase");
    ParticleSystem& stars = On<ParticleSystem>("Stars");
    EXPECT_FALSE(stars.looping);
    EXPECT_EQ(stars.bursts.size(), 1u);
    EXPECT_EQ(stars.sortingLayerName, "Effects");
    EXPECT_EQ(stars.sprite.name, "particle_star");
    Animator& chicken = On<Animator>("Chicken");
    Animator& pressed = On<Animator>("Pressed Chicken");
    ASSERT_NE(chicken.controller, nullptr);
    // The copy is made and destroyed before the first frame, so it plays no part in the animation
    // checks that follow.
    GameObject& copy = Instantiate(chicken.gameObject(), {0, 5, 0}, Quaternion::identity());
    EXPECT_EQ(copy.GetComponent<Animator>()->controller, chicken.controller);  // copies share the graph
    Destroy(copy);

    Run(1);
    // A range, not an exact number: a burst of 14 to 18 particles passes.
    EXPECT_GE(stars.particleCount(), 14);
    EXPECT_LE(stars.particleCount(), 18);
    // Only one chicken gets the trigger. The other runs through the same eight frames and must
    // still be idle, which shows that a trigger reaches just the animator it was set on.
    pressed.SetTrigger("Pressed");
    Run(8);
    EXPECT_EQ(chicken.stateName(), "idle");
    EXPECT_EQ(pressed.stateName(), "squashed");
    EXPECT_EQ(On<SpriteRenderer>("Pressed Chicken").sprite.name, "chicken_squashed");
    EXPECT_GT(On<ParticleSystem>("Puffs").particleCount(), 0);

    // The picture is written on request only, after nine frames, while the pressed chicken is
    // still squashed.
    if (const char* out = std::getenv("QW_EFFECTS_PNG")) {
        EXPECT_TRUE(render_->SaveScreenshot(out));
    }

    // Brings the total to 49 frames, about 1.6 seconds at 30 a second. Lengthening the burst's
    // particles in the prefab can make the next check fail.
    Run(40);  // the stars have played out; the puffs never do
    EXPECT_FALSE(stars.IsAlive());
    EXPECT_TRUE(On<ParticleSystem>("Puffs").IsAlive());
    pressed.SetTrigger("Normal");
    Run(1);
    EXPECT_EQ(pressed.stateName(), "idle");
}

TEST_F(Showcase, BadEffectsNameTheFileObjectAndField) {
    try {
        loader_->LoadSceneFile(root_ / "scenes" / "bad_effects.json");
        FAIL() << "loaded a broken scene";
    } catch (const ConfigError& e) {
        const std::string what = e.what();
        const std::string file = (root_ / "scenes" / "bad_effects.json").string();
        // All three lines are looked for in the one message, so the loader has to collect the
        // faults of both objects before it throws. Stopping at the first would lose the others.
        for (const std::string& line :
             {file + ": object \"Sparks\": field \"ParticleSystem.bursts\": item 0: count: missing",
              file + ": object \"Sparks\": field \"ParticleSystem.sizeOverLifetime\": key 1: time goes back",
              file + ": object \"Chicken\": field \"Animator.controller\": transitions[0]: to: expected a "
                     "state name"}) {
            EXPECT_NE(what.find(line), std::string::npos) << what;
        }
    }
    // A refused scene must leave no half-built objects in the world.
    EXPECT_TRUE(engine_->world().roots().empty());
}

}  // namespace
}  // namespace qw::test
