#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "platform/core/time.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "run/run_world.hpp"
#include "seasons/scr_seasonBG.hpp"
#include "seasons/scr_seasonSprite.hpp"
#include "seasons/scr_weatherManager.hpp"
#include "seasons/sky_blend.hpp"

namespace {

class Seasons : public run_test::RunWorld {
  protected:
    void Advance(Season to) {
        scr_sceneManager::currentSeason = to;
        scr_sceneManager::SeasonChanged.Raise();
    }
};

TEST_F(Seasons, WeatherFollowsTheSeasonsRoundTheYear) {
    auto& weather = Add<scr_weatherManager>("weather");
    std::array<qw::GameObject*, 4> effects{};
    const char* names[] = {"blossom", "motes", "leaves", "snow"};
    for (std::size_t i = 0; i < effects.size(); ++i) {
        effects[i] = &world.CreateObject(names[i]);
        effects[i]->SetActive(i == 0);
        weather.currentWeather[i] = qw::Ref<qw::GameObject>(effects[i]);
    }
    Frames(1);
    auto on = [&] {
        std::array<bool, 4> a{};
        for (std::size_t i = 0; i < a.size(); ++i) a[i] = effects[i]->activeSelf();
        return a;
    };
    Advance(Season::summer);
    EXPECT_EQ(on(), (std::array<bool, 4>{false, true, false, false}));
    Advance(Season::autumn);
    Advance(Season::winter);
    EXPECT_EQ(on(), (std::array<bool, 4>{false, false, false, true}));
    Advance(Season::spring);  // winter goes off, spring comes on
    EXPECT_EQ(on(), (std::array<bool, 4>{true, false, false, false}));

    qw::Destroy(weather.gameObject());
    Frames(1);
    EXPECT_EQ(scr_sceneManager::SeasonChanged.handlerCount(), 0u);
}

TEST_F(Seasons, SkyEasesTowardTheSeasonsColour) {
    qw::GameObject& camObject = world.CreateObject("Main Camera");
    auto* cam = camObject.AddComponent<qw::Camera>();
    cam->backgroundColor = scr_seasonBG::SkyColour(Season::spring);
    Add<scr_seasonBG>("sky");
    scr_sceneManager::currentSeason = Season::summer;
    const qw::Color spring = scr_seasonBG::SkyColour(Season::spring);
    const qw::Color summer = scr_seasonBG::SkyColour(Season::summer);
    Frames(1, 0.25);  // a quarter of the way in a quarter-second frame
    const qw::Color quarter = sky::Blend(spring, summer, 0.25f);
    EXPECT_NEAR(cam->backgroundColor.r, quarter.r, 1e-5f);
    EXPECT_NEAR(cam->backgroundColor.b, quarter.b, 1e-5f);
    EXPECT_LT(cam->backgroundColor.r, spring.r);
    EXPECT_GT(cam->backgroundColor.r, summer.r);
    Frames(30);
    EXPECT_NEAR(cam->backgroundColor.r, summer.r, 0.3f);
    // A frame of a second or more lands on the colour at once.
    scr_sceneManager::currentSeason = Season::winter;
    qw::Time::SetTimeScale(8);  // the engine caps a frame's real length, not its game length
    Frames(1, 0.25);
    EXPECT_EQ(cam->backgroundColor, scr_seasonBG::SkyColour(Season::winter));
}

// How colourful a colour is (its largest channel less its smallest) and its hue in degrees.
float Colourfulness(qw::Color c) {
    return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b});
}
float Hue(qw::Color c) {
    const float hi = std::max({c.r, c.g, c.b}), span = Colourfulness(c);
    if (span <= 0) return 0;
    float h = hi == c.r ? (c.g - c.b) / span : hi == c.g ? 2 + (c.b - c.r) / span : 4 + (c.r - c.g) / span;
    h *= 60;
    return h < 0 ? h + 360 : h;
}

// Every change of season eases the sky through colours a sky can have: never much greyer than the
// paler of its two ends (a straight blend from summer's blue to autumn's amber passes a dull
// grey-blue at a fifth of their colour), never green, and there in the end.
TEST_F(Seasons, EverySeasonChangeBlendsThroughSkyColours) {
    qw::GameObject& camObject = world.CreateObject("Main Camera");
    auto* cam = camObject.AddComponent<qw::Camera>();
    Add<scr_seasonBG>("sky");
    const Season year[] = {Season::spring, Season::summer, Season::autumn, Season::winter, Season::spring};
    for (std::size_t i = 0; i + 1 < std::size(year); ++i) {
        const qw::Color from = scr_seasonBG::SkyColour(year[i]), to = scr_seasonBG::SkyColour(year[i + 1]);
        cam->backgroundColor = from;
        scr_sceneManager::currentSeason = year[i + 1];
        const float floor = 0.5f * std::min(Colourfulness(from), Colourfulness(to));
        float dullest = 1;
        for (int frame = 0; frame < 300; ++frame) {  // ten seconds
            Frames(1);
            const qw::Color c = cam->backgroundColor;
            dullest = std::min(dullest, Colourfulness(c));
            const float hue = Hue(c);
            EXPECT_FALSE(hue > 75 && hue < 165) << "green at frame " << frame << " into season " << i + 1;
        }
        EXPECT_GE(dullest, floor) << "into season " << i + 1;
        const qw::Color end = cam->backgroundColor;
        EXPECT_NEAR(end.r, to.r, 0.01f);
        EXPECT_NEAR(end.g, to.g, 0.01f);
        EXPECT_NEAR(end.b, to.b, 0.01f);
    }
}

TEST_F(Seasons, SpriteChangesOnlyWhenTheObjectIsShownAgain) {
    qw::GameObject& o = world.CreateObject("rock");
    auto* r = o.AddComponent<qw::SpriteRenderer>();
    o.SetActive(false);
    auto* dress = o.AddComponent<scr_seasonSprite>();
    const char* names[] = {"rock_spring", "rock_summer", "rock_autumn", "rock_winter"};
    for (std::size_t i = 0; i < 4; ++i) dress->seasonSprite[i].name = names[i];
    o.SetActive(true);
    EXPECT_EQ(r->sprite.name, "rock_spring");
    Advance(Season::autumn);
    Frames(2);
    EXPECT_EQ(r->sprite.name, "rock_spring");
    o.SetActive(false);
    o.SetActive(true);
    EXPECT_EQ(r->sprite.name, "rock_autumn");
}

}  // namespace
