/*
 * Drives the analytics start-up through a fake SDK that records calls and holds the dependency
 * check until a test answers it. Tests attach the component, run a frame, answer from their own
 * thread or another, then read the recorded calls, the log and the static tallyInitialized flag.
 * The flag and the bound provider are shared beyond one test, so the fixture sets them on entry
 * and resets them on exit.
 */
#include "services/scr_tally.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/register_types.hpp"
#include "platform/engine/engine.hpp"
#include "platform/sdk/active_analytics.hpp"
#include "platform/system/background_work.hpp"
#include "platform/system/log.hpp"
#include "support/fake_analytics.hpp"

namespace {

class Tally : public ::testing::Test {
  protected:
    Tally() {
        qw::app::RegisterAllTypes();
        scr_tally::tallyInitialized = false;
        qw::ActiveAnalytics::Bind(analytics);
        qw::Debug::Clear();
    }
    ~Tally() override {
        qw::ActiveAnalytics::Bind(nullptr);
        scr_tally::tallyInitialized = false;
    }

    void StartTally() {
        tallyObject = &engine.world().CreateObject("tally");
        tallyObject->AddComponent<scr_tally>();
        engine.Frame(1.0 / 30.0);
    }
    // Position 0 makes rfind match only at the start of the line, so a line that merely quotes the
    // error prefix further in is not counted.
    static int ErrorLinesWith(const std::string& text) {
        int n = 0;
        for (const std::string& line : qw::Debug::Lines())
            if (line.rfind("[error] ", 0) == 0 && line.find(text) != std::string::npos) ++n;
        return n;
    }

    std::shared_ptr<qw::FakeAnalytics> analytics = std::make_shared<qw::FakeAnalytics>();
    qw::Engine engine;
    qw::GameObject* tallyObject = nullptr;
};

// The record expected after an Available answer: the check, then five set-up calls in this order.
// The number after the slash is the event's parameter count.
const std::vector<std::string> kConfigured = {
    "check",           "enable:true",  "property:sign_up_method=Google", "userId:uber_user_510",
    "timeout:1800000", "event:login/0"};

TEST_F(Tally, TheCheckStartsBeforeTheFirstFrameAndAvailableConfiguresInOrder) {
    StartTally();
    EXPECT_EQ(analytics->Calls(), std::vector<std::string>{"check"});
    EXPECT_FALSE(scr_tally::tallyInitialized);
    // Answered from a thread of its own, as the SDK may.
    std::thread sdk([this] { analytics->Answer(qw::DependencyStatus::Available); });
    // The continuation runs inside Answer on that thread, so the join must come before the calls
    // and the flag are read.
    sdk.join();
    EXPECT_EQ(analytics->Calls(), kConfigured);
    EXPECT_TRUE(scr_tally::tallyInitialized);
    EXPECT_EQ(qw::Debug::ErrorCount(), 0u);
}

TEST_F(Tally, AnyOtherResultWritesOneErrorLineWithItsNameAndConfiguresNothing) {
    for (const auto status :
         {qw::DependencyStatus::UnavailableMissing, qw::DependencyStatus::UnavailableUpdating,
          qw::DependencyStatus::UnavailableOther}) {
        qw::Debug::Clear();
        StartTally();
        analytics->Answer(status);
        const std::string name(qw::DependencyStatusName(status));
        EXPECT_EQ(ErrorLinesWith("Could not resolve all analytics dependencies: " + name), 1) << name;
        EXPECT_EQ(qw::Debug::ErrorCount(), 1u) << name;
        // The record is not cleared between passes, so it grows by one check each time. A check in
        // last place shows that no set-up call followed the answer.
        EXPECT_EQ(analytics->Calls().back(), "check") << name;
        EXPECT_FALSE(scr_tally::tallyInitialized) << name;
        engine.Frame(1.0 / 30.0);  // the game plays on
    }
}

TEST_F(Tally, TheAnswerMayComeAfterTheComponentAndItsProviderBindingAreGone) {
    StartTally();
    qw::Destroy(*tallyObject);
    engine.Frame(1.0 / 30.0);
    engine.world().DestroyAllSceneObjects();
    qw::ActiveAnalytics::Bind(nullptr);
    // The thread captures its own shared_ptr copy and so does not depend on the binding, which is
    // already gone.
    std::thread sdk([fake = analytics] { fake->Answer(qw::DependencyStatus::Available); });
    sdk.join();
    // Configured the stand-in; the game's side needs nothing of the component.
    EXPECT_TRUE(scr_tally::tallyInitialized);
}

TEST_F(Tally, WithNoProviderBoundTheCheckFailsOffTheCallAndSaysSo) {
    qw::ActiveAnalytics::Bind(nullptr);
    StartTally();
    // The failure is reported from background work, so the log is complete only after this wait.
    qw::BackgroundWork::WaitAll();
    EXPECT_EQ(ErrorLinesWith("Could not resolve all analytics dependencies: UnavailableMissing"), 1);
    EXPECT_FALSE(scr_tally::tallyInitialized);
}

}  // namespace
