/*
 * Checks the two answers to the rating prompt. Both close it and show the game-over panel, but
 * Sure records the player as rated and asks for the store page, while No only puts the question
 * off.
 */
#include "services/scr_rateMe.hpp"

#include <gtest/gtest.h>

#include "platform/system/application.hpp"
#include "platform/system/log.hpp"
#include "profile/profile_keys.hpp"
#include "rescue/rescue_world.hpp"

namespace run_test {
namespace {

using namespace ProfileKeys;

class RatingPrompt : public RescueWorld {
  protected:
    RatingPrompt() {
        // The application state is process-wide, so it is copied whole here and put back by the
        // destructor.
        saved = qw::Application::state();
        qw::Application::state().headless = true;
        rateMe->gameObject().SetActive(true);
        qw::Debug::Clear();
    }
    ~RatingPrompt() override { qw::Application::state() = saved; }
    qw::ApplicationState saved;
};

TEST_F(RatingPrompt, SureRatesForGoodAndNamesTheStorePage) {
    rateMe->Sure();
    EXPECT_TRUE(scr_playerProfile::rated);
    EXPECT_EQ(store.GetInt(kRated, 0), 1);
    EXPECT_TRUE(gameOver->activeSelf());
    EXPECT_FALSE(rateMe->gameObject().activeSelf());
    EXPECT_EQ(qw::Application::state().lastOpenedURL, "market://details?id=com.thistlecove.quarnwick");
    // Headless, the address is recorded and logged but not opened.
    EXPECT_EQ(qw::Debug::Lines(),
              (std::vector<std::string>{"[info] No app store on this platform, not opening "
                                        "market://details?id=com.thistlecove.quarnwick"}));
}

TEST_F(RatingPrompt, NoAsksAgainAHundredDeclinesLater) {
    // Starting at -3 shows that the counter is set, not added to, which would give 97.
    scr_playerProfile::ratingSteps = -3;
    rateMe->No();
    EXPECT_EQ(scr_playerProfile::ratingSteps, 100);
    EXPECT_EQ(store.GetInt(kRatingSteps, 0), 100);
    EXPECT_FALSE(scr_playerProfile::rated);
    EXPECT_FALSE(rateMe->gameObject().activeSelf());
    EXPECT_TRUE(gameOver->activeSelf());
    // The address may be left from an earlier test, so an unchanged value also passes.
    EXPECT_TRUE(qw::Application::state().lastOpenedURL.empty() ||
                qw::Application::state().lastOpenedURL == saved.lastOpenedURL);
}

}  // namespace
}  // namespace run_test
