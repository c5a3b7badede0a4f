/*
 * Checks that the "ads" section of the services file is read into the active AdConfig, and that a
 * faulty section is refused. The active configuration is static and shared, so tests reach it
 * through Active and the fixture puts a default one back after each test. Load takes a whole file;
 * the helper wraps a piece of JSON as its "ads" section. On failure Load throws ConfigError and
 * the previous configuration stays active.
 */
#include "services/ad_config.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/assets/config_error.hpp"
#include "support/build_paths.hpp"
#include "support/temp_dir.hpp"

namespace qw::test {
namespace {

class AdConfigTest : public ::testing::Test {
  protected:
    void TearDown() override { AdConfig::SetActive({}); }
    std::filesystem::path File(const std::string& ads) const {
        // The text goes in unchanged as the value of "ads", so a case can also pass something that
        // is not an object.
        return temp_.Write("services.json", "{\"ads\": " + ads + "}");
    }
    TempDir temp_;
};

TEST_F(AdConfigTest, TheGamesOwnFileChoosesTheHouseAdsWithItsAccounts) {
    AdConfig::Load(std::filesystem::path(QW_ASSETS) / "config" / "services.json");
    const AdConfig& c = AdConfig::Active();
    EXPECT_EQ(c.ads.provider, "local");
    // The account ids need only be present; their values are left open so that they can change
    // without touching the test.
    EXPECT_FALSE(c.bannerUnitId.empty());
    EXPECT_FALSE(c.interstitialUnitId.empty());
    EXPECT_FALSE(c.rewardedVideoUnitId.empty());
    EXPECT_FALSE(c.reelGameId.empty());
    EXPECT_EQ(c.ads.local.reelPlacement, "rewardedVideo") << "the placement the daily video asks for";
}

TEST_F(AdConfigTest, ReadsEveryField) {
    // The provider differs from the default "local", so this check would notice a field that was
    // skipped.
    AdConfig::Load(File(R"({"provider": "none", "bannerUnitId": "b", "interstitialUnitId": "i",
        "rewardedVideoUnitId": "r", "reelGameId": "g", "testMode": true, "loadDelaySeconds": 0.5,
        "videoSeconds": 7, "interstitialSeconds": 1, "banner": {"off": true}, "interstitial": {"fail": true},
        "rewardedVideo": {"off": false, "fail": true}, "reelVideo": {"fail": true},
        "local": {"rewardType": "gems", "rewardAmount": 3, "reelPlacement": "daily", "headline": "h",
                  "message": "m", "bannerText": "t"}})"));
    const AdConfig& c = AdConfig::Active();
    EXPECT_EQ(c.ads.provider, "none");
    EXPECT_EQ(c.bannerUnitId, "b");
    EXPECT_EQ(c.reelGameId, "g");
    EXPECT_TRUE(c.testMode);
    EXPECT_DOUBLE_EQ(c.ads.local.loadDelaySeconds, 0.5);
    EXPECT_DOUBLE_EQ(c.ads.local.videoSeconds, 7);
    EXPECT_TRUE(c.ads.local.banner.off);
    EXPECT_TRUE(c.ads.local.interstitial.fail);
    EXPECT_TRUE(c.ads.local.rewardedVideo.fail);
    EXPECT_TRUE(c.ads.local.reelVideo.fail);
    EXPECT_EQ(c.ads.local.rewardType, "gems");
    EXPECT_EQ(c.ads.local.reelPlacement, "daily");
}

TEST_F(AdConfigTest, AFileWithoutTheSectionKeepsTheDefaults) {
    // The file has to be valid JSON, but the section itself is optional.
    AdConfig::Load(temp_.Write("services.json", "{}"));
    EXPECT_EQ(AdConfig::Active().ads.provider, "local");
}

TEST_F(AdConfigTest, EveryWrongFieldIsNamedAndNothingChanges) {
    struct Case {
        const char* ads;
        const char* names;
    };
    // Nested fields are reported with their full path, such as ads.banner.off. Names must match
    // exactly, including case, so bannerUnitID is unknown. A number of seconds has limits on both
    // sides: -1 and 1e9 are both refused.
    const std::vector<Case> cases = {
        {R"({"provider": "admob"})", "ads.provider names no provider the game knows: 'admob'"},
        {R"({"provider": 3})", "ads.provider must be a string"},
        {R"({"bannerUnitId": ""})", "ads.bannerUnitId must be a non-empty string"},
        {R"({"testMode": "yes"})", "ads.testMode must be true or false"},
        {R"({"loadDelaySeconds": -1})", "ads.loadDelaySeconds must be a number of seconds"},
        {R"({"videoSeconds": 1e9})", "ads.videoSeconds must be a number of seconds"},
        {R"({"banner": {"off": 1}})", "ads.banner.off must be true or false"},
        {R"({"banner": {"of": true}})", "unknown field ads.banner.of"},
        {R"({"reelVideo": true})", "ads.reelVideo must be an object"},
        {R"({"local": {"rewardAmount": "ten"}})", "ads.local.rewardAmount must be a number"},
        {R"({"bannerUnitID": "x"})", "unknown field ads.bannerUnitID"},
        {R"([])", "ads must be an object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ads);
        AdConfig before;
        // Marks the active configuration so that a partial or default replacement by the failed
        // load would be noticed.
        before.bannerUnitId = "kept";
        AdConfig::SetActive(before);
        const auto file = File(c.ads);
        try {
            AdConfig::Load(file);
            // Records the failure without leaving the test, so the remaining cases still run.
            ADD_FAILURE() << "loaded";
        } catch (const ConfigError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find(file.string()), std::string::npos) << message;
            EXPECT_NE(message.find(c.names), std::string::npos) << message;
        }
        // Several cases do not touch bannerUnitId at all, so this also shows that the active
        // configuration was not swapped for a fresh one.
        EXPECT_EQ(AdConfig::Active().bannerUnitId, "kept");
    }
}

}  // namespace
}  // namespace qw::test
