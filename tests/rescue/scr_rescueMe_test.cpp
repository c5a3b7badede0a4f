/*
 * Drives the continue dialog through its own methods and checks what a fall, a paid continue and a
 * decline leave in the scene objects, the profile, the store and the recorded service calls. A
 * test sets its starting values, calls Fall, then usually ContinueYes or ContinueNo; no frames run
 * in between, so the effects checked happen within those calls. Opening raises the continue count,
 * which sets the price at 25 carrots a step; paying keeps the count and declining returns it to
 * zero. The dialog must be closed before the next Fall can open it.
 */
#include "rescue/scr_rescueMe.hpp"

#include <gtest/gtest.h>

#include <climits>

#include "platform/core/time.hpp"
#include "profile/profile_keys.hpp"
#include "rescue_world.hpp"
#include "services/ServiceIds.hpp"

namespace run_test {
namespace {

using Call = qw::FakeGameServices::Call;
using namespace ProfileKeys;

class ContinueDialog : public RescueWorld {};

TEST_F(ContinueDialog, OpeningTakesTheRunOutOfReachAndShowsThePrice) {
    bunny->iPx = {0.3f, 0};
    // The toggles and the yes button start the wrong way round, so the checks below see opening
    // change them.
    market->interactable = true;
    pause->interactable = true;
    dialog->btn_yes->interactable = false;
    Fall(40, 24);
    EXPECT_FALSE(bunnySprite->activeSelf());
    EXPECT_FALSE(controller->activeSelf()) << "touch controls hide while the dialog is open";
    EXPECT_EQ(scr_playerProfile::counter_gamesContinued, 1);
    EXPECT_EQ(Price(), "-25 carrots");
    EXPECT_FALSE(market->interactable);
    EXPECT_FALSE(pause->interactable);
    EXPECT_TRUE(dialog->btn_yes->interactable);
    EXPECT_TRUE(dialog->btn_no->interactable);
    EXPECT_EQ(Stored(kCarrots), 24);
}

TEST_F(ContinueDialog, OtherControlsStayWhileTheDialogIsOpen) {
    scr_controlManager::currentController = scr_controlManager::controlType::tilt;
    controller->SetActive(false);
    Fall(40, 100);
    dialog->ContinueYes();
    EXPECT_FALSE(controller->activeSelf()) << "only touch controls come back with the bunny";
}

TEST_F(ContinueDialog, TooFewCarrotsOpenThePacksUntilAVideoPaysThenTheWhaleTakesTwentyFive) {
    Fall(40, 24);
    dialog->ContinueYes();
    EXPECT_TRUE(Open()) << "the dialog stays, its video check goes on";
    EXPECT_TRUE(shop->activeSelf());
    EXPECT_FALSE(dialogBox->activeSelf());
    EXPECT_EQ(scr_playerProfile::carrots, 24);
    // A yes without enough carrots is not another fall: the count stays 1, so the price stays 25.
    EXPECT_EQ(scr_playerProfile::counter_gamesContinued, 1);
    EXPECT_EQ(scr_sceneManager::gameMode, mode::dead);

    // A video pays out; the shop's done control leads back to the box.
    scr_playerProfile::carrots += 25;
    videos->shownVideoButton = true;
    dialog->btn_yes->interactable = false;
    dialog->DonePressed();
    EXPECT_TRUE(dialog->btn_yes->interactable);
    EXPECT_TRUE(dialog->btn_no->interactable);

    // Left as in mid-run, with the clock stopped, so that the paid continue has something to
    // reset: gauge level back to 1, steps to 0, time scale to 1.
    bunny->speedLvlSteps = 7;
    bunny->iPx = {0.3f, 0.1f};
    gauge->speedLvl = 6;
    qw::Time::SetTimeScale(0);
    // 24 carrots and 25 from the video make 49, and the first price of 25 leaves 24.
    dialog->ContinueYes();
    EXPECT_EQ(scr_playerProfile::carrots, 24);
    EXPECT_EQ(Stored(kCarrots), 24);
    EXPECT_FALSE(videos->shownVideoButton) << "a video may be offered again at the next fall";
    EXPECT_FALSE(Open());
    EXPECT_EQ(scr_sceneManager::gameMode, mode::whale);
    EXPECT_TRUE(whale->gameObject().activeSelf());
    EXPECT_TRUE(bunnySprite->activeSelf());
    EXPECT_TRUE(controller->activeSelf());
    EXPECT_TRUE(market->interactable);
    EXPECT_TRUE(pause->interactable);
    EXPECT_EQ(qw::Time::timeScale(), 1);
    EXPECT_EQ(gauge->speedLvl, 1);
    EXPECT_EQ(bunny->speedLvlSteps, 0);
    EXPECT_EQ(bunny->iPx.x, 0);
    EXPECT_EQ(scr_rescueMe::paidContinues, 1);
}

TEST_F(ContinueDialog, EachFallOfARunCostsMoreUntilADeclineStartsAgain) {
    struct Step {
        bool pay;
        const char* price;
        int carrotsLeft;
    };
    // Paid falls cost 25, 50 and 75: 200 - 25 = 175, then 125, then 50. The fourth would cost 100,
    // more than is left, and is declined, which sets the count back, so the fifth costs 25 again
    // and leaves 25.
    const Step steps[] = {{true, "-25 carrots", 175},
                          {true, "-50 carrots", 125},
                          {true, "-75 carrots", 50},
                          {false, "-100 carrots", 50},
                          {true, "-25 carrots", 25}};
    scr_playerProfile::carrots = 200;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.price);
        Fall(40, scr_playerProfile::carrots);
        EXPECT_EQ(Price(), s.price);
        s.pay ? dialog->ContinueYes() : dialog->ContinueNo();
        EXPECT_EQ(scr_playerProfile::carrots, s.carrotsLeft);
        EXPECT_FALSE(Open());
    }
    // The decline does not reset this one: it counts paid continues, three before the decline and
    // one after.
    EXPECT_EQ(scr_rescueMe::paidContinues, 4);
}

TEST_F(ContinueDialog, TheWhaleItemNeitherLowersThePriceNorRescuesForFree) {
    // With the item's flag on, 10 carrots still fall short of 25, so the packs open and the mode
    // stays dead.
    bunny->pUpActivated[static_cast<std::size_t>(productID::whale)] = true;
    Fall(40, 10);
    EXPECT_EQ(Price(), "-25 carrots");
    dialog->ContinueYes();
    EXPECT_EQ(scr_sceneManager::gameMode, mode::dead);
    EXPECT_TRUE(shop->activeSelf());
}

TEST_F(ContinueDialog, ARunLeftWithoutDecliningCarriesItsCountIntoTheNext) {
    Fall(40, 100);
    dialog->ContinueYes();
    // A scene-load button ends the run here; the count is process-wide.
    Fall(40, 100);
    // No decline came between the two falls, so the count is 2 and the price 2 * 25.
    EXPECT_EQ(Price(), "-50 carrots");
}

// The record of the run, made at every opening whatever the player then chooses.
TEST_F(ContinueDialog, OpeningRecordsTheScoreOnTheLeaderboardAndRaisesOnlyABeatenBest) {
    struct Case {
        int storedBest;
        int score;
        std::int64_t bestAfter;
    };
    // A best beaten, equalled, missed, and zero against zero: only the first case raises it, to
    // 120, in the profile and in the store alike.
    const Case cases[] = {{100, 120, 120}, {100, 100, 100}, {100, 90, 100}, {0, 0, 0}};
    for (const Case c : cases) {
        SCOPED_TRACE(testing::Message() << c.storedBest << " " << c.score);
        // Recorded calls pile up across the loop, so clearing them lets the check below ask for
        // exactly one report.
        services.ClearCalls();
        services.SetSignedIn(false);
        store.SetInt(kHighscore, c.storedBest);
        scr_playerProfile::highScore = c.storedBest;
        Fall(c.score, 0);
        EXPECT_EQ(scr_playerProfile::highScore, c.bestAfter);
        EXPECT_EQ(Stored(kHighscore), c.bestAfter);
        const auto scores = services.CallsOf(Call::ReportScore);
        ASSERT_EQ(scores.size(), 1u) << "sent signed out too";
        EXPECT_EQ(scores[0].score, c.score);
        EXPECT_EQ(scores[0].id, ServiceIds::leaderboard_highscores);
        dialog->ContinueNo();
    }
}

TEST_F(ContinueDialog, ABestRaisedAtOneFallIsRaisedAgainByAHigherOneAndKeptAfterAContinue) {
    store.SetInt(kHighscore, 100);
    scr_playerProfile::highScore = 100;
    Fall(120, 100);
    dialog->ContinueYes();
    EXPECT_EQ(Stored(kHighscore), 120);
    Fall(150, 100);
    EXPECT_EQ(scr_playerProfile::highScore, 150);
    EXPECT_EQ(Stored(kHighscore), 150);
    EXPECT_EQ(Scores(), 2u) << "every opening reports";
}

TEST_F(ContinueDialog, TheFirstDialogEverReportsTheFirstGameAtFivePerCentOnce) {
    // Three falls but one report: the first opening clears firstTimePlaying and stores 0, and the
    // later ones find it cleared.
    for (int fall = 0; fall < 3; ++fall) {
        Fall(40, 0);
        dialog->ContinueNo();
    }
    const auto unlocks = services.CallsOf(Call::ReportProgress);
    ASSERT_EQ(unlocks.size(), 1u);
    EXPECT_EQ(unlocks[0].id, ServiceIds::achievement_first_game);
    EXPECT_EQ(unlocks[0].progress, 5.0);
    EXPECT_FALSE(scr_playerProfile::firstTimePlaying);
    EXPECT_EQ(Stored(kFirstTimePlaying), 0);
}

TEST_F(ContinueDialog, DecliningEndsTheRunAndClearsThePowerUps) {
    bunny->pUpActivated.fill(true);
    qw::Time::SetTimeScale(0);
    // The decline takes this to 49, so no prompt comes although 300 is over 100, and the game-over
    // panel shows at once.
    scr_playerProfile::ratingSteps = 50;
    Fall(300, 0);
    dialog->ContinueNo();
    EXPECT_EQ(scr_sceneManager::gameMode, mode::dead);
    EXPECT_EQ(qw::Time::timeScale(), 1);
    for (bool on : bunny->pUpActivated) EXPECT_FALSE(on);
    EXPECT_EQ(scr_playerProfile::counter_gamesContinued, 0);
    EXPECT_EQ(scr_playerProfile::ratingSteps, 49);
    EXPECT_EQ(Stored(kRatingSteps), 49);
    EXPECT_TRUE(gameOver->activeSelf());
    EXPECT_FALSE(rateMe->gameObject().activeSelf());
    EXPECT_FALSE(Open());
}

TEST_F(ContinueDialog, TheRatingPromptComesOnlyAboveAHundredUnratedWithTheCountdownRunOut) {
    struct Case {
        int score;
        bool rated;
        int stepsBefore;
        bool prompt;
    };
    // The prompt needs a score above 100, no earlier rating, and a countdown at 0 or below after
    // the decline has taken one off. So 101 with 1 step goes to 0 and asks, while 101 with 2 goes
    // to 1 and does not.
    const Case cases[] = {{100, false, 1, false}, {101, false, 1, true},  {101, false, 0, true},
                          {101, true, 0, false},  {101, false, 2, false}, {5000, false, -7, true},
                          {0, false, 0, false}};
    for (const Case c : cases) {
        SCOPED_TRACE(testing::Message() << c.score << " " << c.rated << " " << c.stepsBefore);
        // An earlier case leaves one of the two panels on, so both go off before this one makes
        // its choice.
        gameOver->SetActive(false);
        rateMe->gameObject().SetActive(false);
        scr_playerProfile::rated = c.rated;
        scr_playerProfile::ratingSteps = c.stepsBefore;
        Fall(c.score, 0);
        dialog->ContinueNo();
        EXPECT_EQ(Stored(kRatingSteps), c.stepsBefore - 1);
        EXPECT_EQ(rateMe->gameObject().activeSelf(), c.prompt);
        EXPECT_EQ(gameOver->activeSelf(), !c.prompt) << "the prompt's answer brings the panel";
        EXPECT_FALSE(Open());
    }
}

TEST_F(ContinueDialog, APaidContinueDoesNotCountDownToThePrompt) {
    scr_playerProfile::ratingSteps = 1;
    Fall(200, 100);
    dialog->ContinueYes();
    EXPECT_EQ(scr_playerProfile::ratingSteps, 1);
}

TEST_F(ContinueDialog, AfterNoTheHundredthDeclineAsksAgainAndAfterSureNeverAgain) {
    scr_playerProfile::ratingSteps = 0;
    Fall(200, 0);
    dialog->ContinueNo();
    ASSERT_TRUE(rateMe->gameObject().activeSelf());
    rateMe->No();
    // No puts the countdown at 100, so the 99th decline leaves 1 and stays quiet, and the 100th
    // reaches 0 and asks.
    for (int decline = 1; decline <= 100; ++decline) {
        rateMe->gameObject().SetActive(false);
        Fall(200, 0);
        dialog->ContinueNo();
        ASSERT_EQ(rateMe->gameObject().activeSelf(), decline == 100) << decline;
    }
    rateMe->Sure();
    scr_playerProfile::rated = store.GetInt(kRated, 0) == 1;  // as the next launch reads it
    // Far below zero, so score and countdown would both ask; it is rated that holds the prompt
    // back.
    scr_playerProfile::ratingSteps = -50;
    Fall(200, 0);
    dialog->ContinueNo();
    EXPECT_FALSE(rateMe->gameObject().activeSelf());
}

TEST_F(ContinueDialog, TheNotEnoughMessageFadesToClearKeepingItsColour) {
    qw::Text& label = *dialog->lbl_notEnoughCarrots;
    label.color = {0.85f, 0.2f, 0.1f, 1};
    dialog->NotEnoughCarrotsDisappear();
    EXPECT_EQ(label.color, (qw::Color{0.85f, 0.2f, 0.1f, 0}));
}

// A script may set the continue count to anything; the count, the price and the balance stop at the
// ends of int instead of wrapping.
TEST_F(ContinueDialog, CountsAndPricesAtTheLimitsOfIntPayWithoutWrapping) {
    struct Case {
        const char* what;
        int countBefore, balance;
        int count, left;
    };
    // The count is raised first, then priced. INT_MAX stays INT_MAX, 25 times it is held at
    // INT_MAX, and that uses up the whole balance. From -101 the count goes to -100 and the price
    // to -2500, so 2500 carrots come back and INT_MAX - 1 stops at INT_MAX.
    const Case cases[] = {
        {"a count at the top prices at the top", INT_MAX, INT_MAX, INT_MAX, 0},
        {"a negative count pays carrots back, up to the top", -101, INT_MAX - 1, -100, INT_MAX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dialog->gameObject().SetActive(false);
        scr_playerProfile::counter_gamesContinued = c.countBefore;
        Fall(40, c.balance);
        EXPECT_EQ(scr_playerProfile::counter_gamesContinued, c.count);
        dialog->ContinueYes();
        EXPECT_FALSE(Open());
        EXPECT_EQ(scr_playerProfile::carrots, c.left);
        EXPECT_EQ(Stored(kCarrots), c.left);
    }
}

TEST_F(ContinueDialog, DecliningAtTheLowestRatingCountdownKeepsIt) {
    Fall(40, 0);
    // One less than INT_MIN does not fit in an int, so the decline has to leave it there, in the
    // profile and in the store.
    scr_playerProfile::ratingSteps = INT_MIN;
    dialog->ContinueNo();
    EXPECT_EQ(scr_playerProfile::ratingSteps, INT_MIN);
    EXPECT_EQ(Stored(kRatingSteps), INT_MIN);
}

}  // namespace
}  // namespace run_test
