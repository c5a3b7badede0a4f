/*
 * Checks what a landing on a rock or a cloud brings beyond the touchdown: the rock is switched off
 * and leaves an effect, the cloud may start to fade, and both feed counters and achievement
 * reports. The fixture builds tagged platforms and passes them straight to CloudAndRockSteps,
 * while SignedInReports collects the unlocks and steps that follow. The counters in
 * scr_playerProfile grow from call to call, so the number of landings made before an expectation
 * matters. ReportHeight is tried on its own, with bare scores.
 */
#include "run/player_platform_contact.hpp"

#include <gtest/gtest.h>

#include "chain_world.hpp"
#include "climb_reports_fixture.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "services/climb_reports.hpp"
#include "run/scr_cloud.hpp"
#include "services/ServiceIds.hpp"

namespace run_test {
namespace {

using S = ServiceIds;

class LandingOn : public ChainWorld {
  protected:
    void SetUp() override {
        bunny = &SpawnBunny();
        // The landing makes its effect from this template; the rock test looks for exactly one
        // root of this name, at the rock's place.
        effect = &world.CreateTemplate("rockBreak");
        effect->AddComponent<qw::SpriteRenderer>();
        bunny->ptcl_rockBreak = effect;
    }
    qw::GameObject& Rock(qw::Vector3 at = {2, 3, 4}) {
        qw::GameObject& o = Platform("rock", at, true, "PlatformRock");
        world.CreateObject("piece", &o);
        return o;
    }
    // The sound is optional because it decides the outcome: a cloud without an audio source counts
    // as landed on but does not start to fade.
    qw::GameObject& Cloud(bool withSound) {
        qw::GameObject& o = Platform("cloud", {}, true, "PlatformCloud");
        o.AddComponent<qw::SpriteRenderer>();
        if (withSound) o.AddComponent<qw::AudioSource>();
        o.AddComponent<scr_cloud>();
        return o;
    }

    scr_player* bunny = nullptr;
    qw::GameObject* effect = nullptr;
};

TEST_F(LandingOn, ARockBreaksIntoAnEffectDrawnOverEverything) {
    qw::GameObject& rock = Rock();
    CloudAndRockSteps(*bunny, rock);
    EXPECT_FALSE(rock.activeSelf());
    EXPECT_TRUE(rock.children()[0]->activeSelf()) << "only the rock itself is switched off";
    int effects = 0;
    for (qw::GameObject* r : world.roots()) {
        if (r->name != "rockBreak") continue;
        ++effects;
        EXPECT_EQ(r->transform().position(), (qw::Vector3{2, 3, 4}));
        EXPECT_EQ(r->GetComponent<qw::SpriteRenderer>()->material.renderQueue, 100000000);
    }
    EXPECT_EQ(effects, 1);
}

TEST_F(LandingOn, TheTenthRockUnlocksOnceAndEveryRockSteps) {
    SignedInReports reports(world);
    // The unlock comes as the count reaches 10. After Clear() the eleventh rock is seen alone: no
    // second unlock, but a step for each of the three longer achievements.
    for (int i = 0; i < 10; ++i) CloudAndRockSteps(*bunny, Rock());
    EXPECT_EQ(reports.Unlocks(), std::vector<std::string>{S::achievement_you_rock});
    reports.Clear();
    CloudAndRockSteps(*bunny, Rock());
    EXPECT_TRUE(reports.Unlocks().empty());
    EXPECT_EQ(reports.Steps(),
              (std::vector<std::string>{S::achievement_rock_breaker, S::achievement_rock_destroyer,
                                        S::achievement_rock_obliterator}));
    EXPECT_EQ(scr_playerProfile::counter_rocksBroken, 11);
}

TEST_F(LandingOn, ACloudFadesOnlyWithALandingSoundButAlwaysCounts) {
    SignedInReports reports(world);
    for (const bool sound : {true, false}) {
        SCOPED_TRACE(sound);
        qw::GameObject& cloud = Cloud(sound);
        CloudAndRockSteps(*bunny, cloud);
        EXPECT_EQ(cloud.GetComponent<scr_cloud>()->disappearFlag, sound);
        // The landing just sets the flag; the cloud is still switched on right after the call.
        EXPECT_TRUE(cloud.activeSelf());
    }
    EXPECT_EQ(scr_playerProfile::counter_cloudWalker, 2);
    // Two clouds with three step reports each, the silent one included.
    EXPECT_EQ(reports.Steps().size(), 6u);
    // Starts at 2 because the two clouds above already count, which brings the total to 50; by
    // then each of the three unlocks has come once.
    for (int i = 2; i < 50; ++i) CloudAndRockSteps(*bunny, Cloud(true));
    EXPECT_EQ(reports.Unlocks(),
              (std::vector<std::string>{S::achievement_cloudy_with_a_chance_of_hopping,
                                        S::achievement_on_a_cloudy_day, S::achievement_clear_sky}));
}

TEST_F(LandingOn, PlainPlatformsDoNothingMore) {
    SignedInReports reports(world);
    qw::GameObject& plain = Platform("plain", {});
    CloudAndRockSteps(*bunny, plain);
    EXPECT_TRUE(plain.activeSelf());
    EXPECT_TRUE(reports.fake.Calls().empty());
}

TEST_F(LandingOn, HeightUnlocksRepeatEveryThresholdReached) {
    SignedInReports reports(world);
    struct Case {
        int score;
        std::vector<std::string> unlocks;
    };
    // A threshold counts once it is equalled: 999 is one short of the second, while 2918 and 8850
    // stand exactly on theirs. No memory is kept between calls, so a higher score reports the
    // lower heights again.
    const Case cases[] = {
        {99, {}},
        {999, {S::achievement_hopped_100m}},
        {2918, {S::achievement_hopped_100m, S::achievement_hopped_1000m, S::achievement_hopped_2918m}},
        {8850,
         {S::achievement_hopped_100m, S::achievement_hopped_1000m, S::achievement_hopped_2918m,
          S::achievement_hopped_8850m}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        reports.Clear();
        ReportHeight(c.score);
        EXPECT_EQ(reports.Unlocks(), c.unlocks);
    }
}

}  // namespace
}  // namespace run_test
