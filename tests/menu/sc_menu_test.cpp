// The menu scene as the game loads it: the panel it opens on a first start, the claim button of
// the daily bonus as the scene binds it, and the start button.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/register_types.hpp"
#include "platform/assets/project_settings.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/core/ref.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/scene_loader.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/system/calendar.hpp"
#include "platform/system/log.hpp"
#include "platform/system/prefs_store.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/text.hpp"
#include "profile/profile_keys.hpp"
#include "profile/profile_test_support.hpp"
#include "support/build_paths.hpp"

namespace qw::test {
namespace {

using P = scr_playerProfile;

class MenuScene : public ::testing::Test {
  protected:
    // The order matters: types, settings, clock, preferences and the profile's statics must be in
    // place before the scene loads, because its components read them as they start. The frame at
    // the end lets them do so.
    void SetUp() override {
        app::RegisterAllTypes();
        ProjectSettings::SetActive(
            ProjectSettings::Load(std::filesystem::path(QW_ASSETS) / "config" / "project.json"));
        Debug::SetEcho(false);
        ASSERT_TRUE(Calendar::SetTimeLocale("C"));
        // Pins the clock, so the daily bonus does not depend on the day or hour of the test run.
        Calendar::SetNow({2025, 3, 14, 9, 30, 0});
        PlayerPrefs::Bind(&store_);
        // The profile lives in statics that outlast a test, so it is reset here and again in
        // TearDown.
        ResetProfileStatics();
        EngineOptions options;
        options.assets = QW_ASSETS;
        engine_ = std::make_unique<Engine>(options);
        engine_->AddSystem(std::make_unique<AudioSystem>(*engine_, AudioSystemOptions{.loopback = true}));
        loader_ = std::make_unique<SceneLoader>(*engine_);
        SceneLoader::Install(*engine_, *loader_);
        engine_->LoadSceneNow(Scene());
        Frames(1);
    }
    // Called from SetUp, when the whole object exists, so an override in a derived fixture picks
    // the scene; called from a constructor, it would not be reached.
    virtual const char* Scene() const { return "sc_menu"; }
    void TearDown() override {
        // Ends the scene first, while the loader it was given and the bound store are still alive.
        engine_.reset();
        PlayerPrefs::Bind(nullptr);
        ResetProfileStatics();
        Calendar::UseSystemClock();
        Debug::SetEcho(true);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine_->Frame(1.0 / 30.0);
    }
    // Throws with the path in the message, so a renamed scene object fails one test by name
    // instead of crashing the run. Where absence is the expected result, FindByPath is asked
    // directly.
    GameObject& At(const std::string& path) {
        GameObject* o = engine_->world().FindByPath(path);
        if (o == nullptr) throw std::runtime_error("no " + path);
        return *o;
    }
    // The object must carry a Button: the result of GetComponent is dereferenced unchecked.
    Button& ButtonAt(const std::string& path) { return *At(path).GetComponent<Button>(); }

    PreferencesStore store_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<SceneLoader> loader_;
};

// The empty store is what makes this a first start, so the controller choice comes up before
// anything else.
TEST_F(MenuScene, AFirstStartGoesFromTheChoiceThroughOneClaimToTheRun) {
    EXPECT_TRUE(At("Canvas/controllerMenu").activeSelf());
    EXPECT_FALSE(At("Canvas/dailyBonusMenu").activeSelf());
    EXPECT_FALSE(At("Canvas/GRP_main").activeSelf());

    ButtonAt("Canvas/controllerMenu/btn_touch").Click();
    Frames(1);
    EXPECT_FALSE(At("Canvas/controllerMenu").activeSelf());
    ASSERT_TRUE(At("Canvas/dailyBonusMenu").activeSelf());
    EXPECT_EQ(At("Canvas/dailyBonusMenu/tmp_number/text").GetComponent<Text>()->text, "10 carrots!");
    EXPECT_EQ(At("Canvas/dailyBonusMenu/btn_claim/tmp_number2/text").GetComponent<Text>()->text,
              "10 carrots!");

    Button& claim = ButtonAt("Canvas/dailyBonusMenu/btn_claim");
    claim.Click();
    // Still 10 carrots and not 20: the first click has to disable the button at once, as no frame
    // runs between the two.
    claim.Click();  // the button has switched itself off
    EXPECT_EQ(P::carrots, 10);
    EXPECT_EQ(store_.GetInt(ProfileKeys::kCarrots), 10);
    EXPECT_TRUE(At("Canvas/dailyBonusMenu/chestOpen").activeSelf());

    // About 3.2 s, time for the opened chest to be shown before the main menu takes its place.
    Frames(95);
    EXPECT_TRUE(At("Canvas/GRP_main").activeSelf());
    // The bonus menu is destroyed and not just hidden, since the lookup by path finds nothing.
    EXPECT_EQ(engine_->world().FindByPath("Canvas/dailyBonusMenu"), nullptr);

    ButtonAt("Canvas/GRP_main/GRP_start/btn_start").Click();
    // The scene change is checked a frame after the click, which gives the load time to happen.
    Frames(1);
    EXPECT_EQ(engine_->sceneName(), "sc_inGame");
    EXPECT_EQ(P::counter_gamesPlayed, 1);
}

TEST_F(MenuScene, TheCarrotCounterShowsTheBalanceAndTheCalculatingState) {
    Text& counter = *At("Canvas/carrotPlate/lbl_carrots").GetComponent<Text>();
    P::carrots = 37;
    Frames(1);
    EXPECT_EQ(counter.text, "x37");
    // A balance below zero stands for one that is not known yet: the counter shows a word instead
    // of "x-1", and the start group makes way for the notice.
    P::carrots = -1;
    Frames(1);
    EXPECT_EQ(counter.text, "calculating");
    EXPECT_FALSE(At("Canvas/GRP_main/GRP_start").activeSelf());
    EXPECT_TRUE(At("Canvas/GRP_main/lbl_calculating").activeSelf());
}

class LogoScene : public MenuScene {
  protected:
    const char* Scene() const override { return "sc_logo"; }
    // Reads the alpha of the material's colour, a different value from the renderer's own color.
    float AlphaOf(const std::string& path) {
        return At(path).GetComponent<SpriteRenderer>()->material.color.a;
    }
};

TEST_F(LogoScene, TheBadgeFadesInThenTheCoverFadesPastFullForTheHandOver) {
    EXPECT_LT(AlphaOf("studioLogo"), 0.1f);
    // SetUp has already run one frame, so this makes 45 in all, or 1.5 s.
    Frames(44);  // 1.5 s
    EXPECT_GE(AlphaOf("studioLogo"), 1.0f);
    EXPECT_LE(AlphaOf("fadeCover"), 0.0f);
    Frames(45);  // 3 s: the badge has been seen whole
    EXPECT_LE(AlphaOf("fadeCover"), 0.0f);
    // What the fader watches: the cover's alpha past 1.25, a little after four and a half seconds,
    // when the menu takes over.
    Frames(45);
    // At 4.5 s the cover is not yet past the mark. Its alpha keeps growing beyond 1, where nothing
    // more can be seen, and so serves as a timer for the change of scene.
    EXPECT_LT(AlphaOf("fadeCover"), 1.25f);
    Frames(6);
    // By now, at 4.7 s, the menu may have taken over. The cover would then be gone and At would
    // throw, so its alpha is checked only while the logo scene is still loaded.
    if (engine_->sceneName() == "sc_logo") {
        EXPECT_GT(AlphaOf("fadeCover"), 1.25f);
    }
}

}  // namespace
}  // namespace qw::test
