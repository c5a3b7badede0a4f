/*
 * Builds the menu's service area by hand and checks how scr_services signs in and out, redraws
 * itself and opens the provider's screens. PressLogin() signs out on the spot when the provider is
 * signed in; otherwise it activates the provider, asks for sign-in and waits for an answer that a
 * later frame brings. The look is rebuilt from the provider, while the static gameServiceConnected
 * is the game's own record and lets unlock reports through. That flag outlives the scene, so tests
 * can set it directly or check it after the menu is gone.
 */
#include "services/scr_services.hpp"

#include <gtest/gtest.h>

#include "platform/system/prefs_store.hpp"
#include "platform/ui/image.hpp"
#include "profile/scr_playerProfile.hpp"
#include "services/logoSceneManager.hpp"
#include "services/scr_achievements.hpp"
#include "services_world.hpp"

namespace services_test {
namespace {

using Call = qw::FakeGameServices::Call;

// The menu's service area as the scene wires it.
class MenuSignIn : public ServicesWorld {
  protected:
    MenuSignIn() { services.SetUserName("Hazel"); }

    // Returns the wired menu without running a frame. The fields are filled in after the component
    // is added, and the look is built from them in the first frame, so the caller must run
    // Frames(1) before checking it.
    scr_services& BuildMenu() {
        qw::GameObject& area = world.CreateObject("services");
        serviceButton = AddButton("btn_service", area);
        serviceImage = serviceButton->GetComponent<qw::Image>();
        leaderboardButton = AddButton("btn_leaderboard", area);
        achievementsButton = AddButton("btn_achievements", area);
        name = world.CreateObject("lbl_name", &area).AddComponent<qw::Text>();
        tapTo = world.CreateObject("lbl_tapTo", &area).AddComponent<qw::Text>();
        menu = area.AddComponent<scr_services>();
        menu->leaderboardID = "board";
        menu->btn_service = serviceButton;
        menu->btn_leaderboard = leaderboardButton;
        menu->btn_achievements = achievementsButton;
        menu->lbl_name = name;
        menu->lbl_tapTo = tapTo;
        world.CreateObject("achievements").AddComponent<scr_achievements>();
        return *menu;
    }
    qw::Button* AddButton(const char* objectName, qw::GameObject& parent) {
        qw::GameObject& o = world.CreateObject(objectName, &parent);
        o.AddComponent<qw::Image>();
        return o.AddComponent<qw::Button>();
    }

    void ExpectSignedInLook() const {
        EXPECT_EQ(serviceImage->color, (qw::Color{1, 1, 1, 1}));
        EXPECT_TRUE(achievementsButton->gameObject().activeSelf());
        EXPECT_TRUE(leaderboardButton->gameObject().activeSelf());
        EXPECT_EQ(name->text, "Hazel");
        EXPECT_EQ(tapTo->text, "tap to logout");
    }
    void ExpectSignedOutLook() const {
        EXPECT_EQ(serviceImage->color, (qw::Color{1, 1, 1, 0.5f}));
        EXPECT_FALSE(achievementsButton->gameObject().activeSelf());
        EXPECT_FALSE(leaderboardButton->gameObject().activeSelf());
        EXPECT_EQ(name->text, "Offline");
        EXPECT_EQ(tapTo->text, "tap to login");
    }
    void ReportUnlock() { scr_achievements::instance()->AchievementReached("qw_ach_first_game", 100.0); }

    // Filled by BuildMenu() and pointing into the world, so they must not be used once the scene
    // objects are destroyed.
    scr_services* menu = nullptr;
    qw::Button *serviceButton = nullptr, *leaderboardButton = nullptr, *achievementsButton = nullptr;
    qw::Image* serviceImage = nullptr;
    qw::Text *name = nullptr, *tapTo = nullptr;
};

TEST_F(MenuSignIn, TheLookIsRebuiltFromTheProviderBeforeTheFirstFrameWithoutTouchingTheFlag) {
    struct Case {
        bool providerSignedIn;
        bool flag;
    };
    // The flag and the provider disagree on purpose: the look follows the provider alone.
    for (const Case c : {Case{true, false}, Case{false, true}, Case{true, true}, Case{false, false}}) {
        services.SetSignedIn(c.providerSignedIn);
        scr_services::gameServiceConnected = c.flag;
        BuildMenu();
        Frames(1);
        if (c.providerSignedIn)
            ExpectSignedInLook();
        else
            ExpectSignedOutLook();
        EXPECT_EQ(scr_services::gameServiceConnected, c.flag);
        // Calls are not cleared between rows, so a zero here covers the earlier rows as well.
        EXPECT_EQ(services.Count(Call::Authenticate), 0u);
        EXPECT_EQ(services.Count(Call::SignOut), 0u);
        world.DestroyAllSceneObjects();
        Frames(1);
    }
}

TEST_F(MenuSignIn, TappingTheServiceButtonWhileSignedInSignsOutAtOnce) {
    services.SetSignedIn(true);
    scr_services::gameServiceConnected = true;
    BuildMenu();
    Frames(1);
    menu->PressLogin();
    // No frame has passed: nothing is asked, nothing waits for an answer.
    EXPECT_FALSE(scr_services::gameServiceConnected);
    ExpectSignedOutLook();
    EXPECT_FALSE(services.IsAuthenticated());
    EXPECT_EQ(services.Count(Call::SignOut), 1u);
    EXPECT_EQ(services.Count(Call::Authenticate), 0u);
    // Both gates are shut now.
    ReportUnlock();
    scr_achievements::instance()->IncrementAchievementById("qw_ach_games_pro", 1);
    // The unlock is stopped by the cleared flag, the increment by the provider being signed out.
    EXPECT_EQ(services.Count(Call::ReportProgress), 0u);
    EXPECT_EQ(services.Count(Call::IncrementAchievement), 0u);
}

TEST_F(MenuSignIn, AMenuSignInAfterAFailedAutomaticOneLetsUnlockReportsThrough) {
    services.SetSignInOutcome(qw::FakeOutcome::Fail());
    world.CreateObject("logo").AddComponent<logoSceneManager>();
    Frames(1);
    ASSERT_FALSE(scr_services::gameServiceConnected);
    BuildMenu();
    Frames(1);
    ExpectSignedOutLook();
    ReportUnlock();
    EXPECT_EQ(services.Count(Call::ReportProgress), 0u);

    services.SetSignInOutcome(qw::FakeOutcome::Succeed(2));
    // Drops the calls of the automatic attempt, so that positions 0 and 1 below belong to the
    // menu.
    services.ClearCalls();
    menu->PressLogin();
    ASSERT_EQ(services.Calls().size(), 2u);
    EXPECT_EQ(services.Calls()[0].call, Call::Activate);  // activated again before signing in
    EXPECT_EQ(services.Calls()[1].call, Call::Authenticate);
    // Succeed(2) lets two frames pass without an answer and delivers it in the third, so the flag
    // and the look must still be the old ones here.
    Frames(2);
    EXPECT_FALSE(scr_services::gameServiceConnected);  // still waiting for the answer
    ExpectSignedOutLook();
    Frames(1);
    EXPECT_TRUE(scr_services::gameServiceConnected);
    ExpectSignedInLook();
    ReportUnlock();
    EXPECT_EQ(services.Count(Call::ReportProgress), 1u);
}

TEST_F(MenuSignIn, AFailedMenuSignInGoesThroughTheSignOut) {
    BuildMenu();
    Frames(1);
    // The flag set behind the menu's back shows that the failure clears it.
    scr_services::gameServiceConnected = true;
    services.SetSignInOutcome(qw::FakeOutcome::Fail());
    menu->PressLogin();
    // Pressing the button signs nobody out by itself here; the sign-out is part of handling the
    // failed answer.
    EXPECT_EQ(services.Count(Call::SignOut), 0u);
    Frames(1);
    EXPECT_FALSE(scr_services::gameServiceConnected);
    ExpectSignedOutLook();
    EXPECT_EQ(services.Count(Call::SignOut), 1u);
    EXPECT_EQ(services.Calls().back().call, Call::SignOut);  // after the flag and the look
}

TEST_F(MenuSignIn, AnAnswerArrivingAfterTheMenuIsGoneChangesOnlyTheFlag) {
    BuildMenu();
    Frames(1);
    services.SetSignInOutcome(qw::FakeOutcome::Succeed(1));
    menu->PressLogin();
    // The request is still open when its menu is destroyed, so the answer must reach the static
    // flag without touching the vanished labels and buttons.
    world.DestroyAllSceneObjects();
    // Succeed(1) holds the answer back for one frame, so three frames are enough to receive it.
    Frames(3);
    EXPECT_TRUE(scr_services::gameServiceConnected);
}

TEST_F(MenuSignIn, TheScreenButtonsAskTheProviderForItsScreens) {
    BuildMenu();
    Frames(1);
    menu->ShowLaderboard();
    menu->ShowAchievements();
    ASSERT_EQ(services.CallsOf(Call::ShowLeaderboardUI).size(), 1u);
    EXPECT_EQ(services.CallsOf(Call::ShowLeaderboardUI)[0].id, "board");
    EXPECT_EQ(services.Count(Call::ShowAchievementsUI), 1u);
}

TEST_F(MenuSignIn, LoadSavedGameReadsTheStoredBalanceOrZero) {
    qw::PreferencesStore store;
    qw::PlayerPrefs::Bind(&store);
    BuildMenu();
    // A balance of 7 with nothing stored must become 0, which shows that the load overwrites the
    // value in memory and does not keep it when the key is missing.
    scr_playerProfile::carrots = 7;
    menu->LoadSavedGame();
    EXPECT_EQ(scr_playerProfile::carrots, 0);
    qw::PlayerPrefs::SetInt("ppCarrots", 42);
    menu->LoadSavedGame();
    EXPECT_EQ(scr_playerProfile::carrots, 42);
    // The store is a local object, so it is unbound before it goes out of scope, and the static
    // balance is reset for later tests.
    qw::PlayerPrefs::Bind(nullptr);
    scr_playerProfile::carrots = 0;
}

}  // namespace
}  // namespace services_test
