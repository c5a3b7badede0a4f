/*
 * Checks that the logo scene's manager starts the sign-in when it is created and that the answer
 * takes effect on a later frame. The fake provider records the calls and gives a scripted outcome.
 * Success sets the static flag gameServiceConnected, and while it is unset unlock reports are
 * dropped.
 */
#include "services/logoSceneManager.hpp"

#include <gtest/gtest.h>

#include "platform/system/application.hpp"
#include "services/scr_achievements.hpp"
#include "services_world.hpp"

namespace services_test {
namespace {

using Call = qw::FakeGameServices::Call;

class AutomaticSignIn : public ServicesWorld {
  protected:
    // The target frame rate is static and outlives the test, so it is put back for the next one.
    ~AutomaticSignIn() override { qw::Application::SetTargetFrameRate(30); }

    logoSceneManager& Open() { return *world.CreateObject("logo").AddComponent<logoSceneManager>(); }
};

TEST_F(AutomaticSignIn, OnCreationSetsTheFrameRateActivatesTheProviderAndSignsIn) {
    // Starts from another rate, so the 30 checked below can only come from the component.
    qw::Application::SetTargetFrameRate(60);
    logoSceneManager& logo = Open();
    EXPECT_EQ(qw::Application::targetFrameRate(), 30);
    EXPECT_EQ(logoSceneManager::instance(), &logo);
    ASSERT_EQ(services.Calls().size(), 2u);
    EXPECT_EQ(services.Calls()[0].call, Call::Activate);
    EXPECT_EQ(services.Calls()[1].call, Call::Authenticate);
}

TEST_F(AutomaticSignIn, TheAnswerWritesItsLineAndOnlySuccessOpensTheGate) {
    struct Case {
        bool succeeds;
        const char* line;
        const char* otherLine;
    };
    for (const Case c :
         {Case{true, "Login Sucess", "Login failed"}, Case{false, "Login failed", "Login Sucess"}}) {
        // The flag and the log are static. Without the reset, the failing case could still read
        // the true left by the successful one.
        scr_services::gameServiceConnected = false;
        qw::Debug::Clear();
        services.SetSignInOutcome(c.succeeds ? qw::FakeOutcome::Succeed() : qw::FakeOutcome::Fail());
        qw::GameObject& logo = world.CreateObject("logo");
        logo.AddComponent<logoSceneManager>();
        EXPECT_EQ(LogLinesWith(c.line), 0) << "not inside the call";
        Frames(1);
        EXPECT_EQ(LogLinesWith(c.line), 1) << c.line;
        EXPECT_EQ(LogLinesWith(c.otherLine), 0) << c.line;
        EXPECT_EQ(scr_services::gameServiceConnected, c.succeeds) << c.line;
        // The old manager is destroyed and a frame run before the next case creates another.
        qw::Destroy(logo);
        Frames(1);
    }
}

TEST_F(AutomaticSignIn, AFailedSignInLeavesTheGameRunningWithUnlocksDropped) {
    services.SetSignInOutcome(qw::FakeOutcome::Fail());
    Open();
    world.CreateObject("achievements").AddComponent<scr_achievements>();
    Frames(3);
    scr_achievements::instance()->AchievementReached("qw_ach_first_game", 100.0);
    Frames(3);
    EXPECT_EQ(services.Count(Call::ReportProgress), 0u);
    EXPECT_EQ(LogLinesWith("Login failed"), 1);
    // Three frames before the unlock and three after it: the failed sign-in did not stop the
    // engine.
    EXPECT_EQ(engine.frames(), 6);
}

}  // namespace
}  // namespace services_test
