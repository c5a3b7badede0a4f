/*
 * Checks the local game services provider against a real SQLite file in a temporary directory:
 * sign-in, achievement progress, leaderboards, screen requests and recovery from a bad file. Calls
 * queue their outcome and the handlers run later, inside Pump, so the tests make a request, pump,
 * and then read what a small recorder heard. The provider must be activated and authenticated, and
 * that sign-in pumped, before reports succeed. State is read back through the screen views, and
 * the database change counter shows whether a report really wrote. Tests that reopen the same file
 * check what was kept.
 */
#include "platform/sdk/local_game_services.hpp"

#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdk/desktop_user.hpp"
#include "platform/sdk/game_services_factory.hpp"
#include "support/allocation_counter.hpp"

namespace {

namespace fs = std::filesystem;
using qw::LocalGameServices;

// What one handler heard: how often it ran and the last outcome.
struct Heard {
    int calls = 0;
    bool ok = false;
    qw::ResultHandler Handler() {
        return [this](bool result) {
            ++calls;
            ok = result;
        };
    }
};

class LocalGameServicesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and test name keep runs going on at the same time out of each other's
        // databases. Anything left under the same name is removed first, since an old database
        // would change the write counts.
        dir_ = fs::temp_directory_path() / ("qw_gamesvc_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    // A test's local services are destroyed when its body ends, before this runs, so the database
    // is closed by the time its directory goes.
    void TearDown() override { fs::remove_all(dir_); }

    fs::path File() const { return dir_ / "gameservices.sqlite"; }

    // The order matters: tests pick views by position, 0 for "once", 1 for "three" and 2 for
    // "five". "five" has no title, for the check of the fallback to its id.
    qw::LocalGameServicesOptions Options() {
        qw::LocalGameServicesOptions options;
        options.displayName = "Tester";
        options.achievements = {{"once", "Once", 0, "Do it once"},
                                {"three", "Three Steps", 3, "Do it three times"},
                                {"five", "", 5, {}}};
        options.leaderboards = {{"board", "Best"}};
        // Reads now_ at the time of the call, so a test sets the time of the next report by
        // assigning to now_.
        options.clock = [this] { return now_; };
        return options;
    }

    // The constructor opens or creates the database. Calls within one test share File(), so a
    // later Open sees what an earlier one stored unless the file is removed in between.
    std::unique_ptr<LocalGameServices> Open(
        std::optional<qw::LocalGameServicesOptions> options = std::nullopt) {
        return std::make_unique<LocalGameServices>(File(), options ? *options : Options());
    }

    static void SignIn(LocalGameServices& services) {
        Heard heard;
        services.Activate();
        services.Authenticate(heard.Handler());
        services.Pump();
        // A fatal assertion needs a function returning void, which is why this returns no status.
        // It ends just this helper, and the caller carries on with services that are signed out.
        ASSERT_TRUE(heard.ok);
    }

    std::unique_ptr<LocalGameServices> OpenSignedIn() {
        auto services = Open();
        SignIn(*services);
        return services;
    }

    fs::path dir_;
    // In milliseconds, the unit in which leaderboard rows give their report time.
    std::int64_t now_ = 1'700'000'000'000;
};

TEST_F(LocalGameServicesTest, SignInIsSettledByThePump) {
    struct Case {
        const char* name;
        bool activate;
        bool signInFails;
        bool expected;
    };
    for (const Case c : {Case{"succeeds", true, false, true}, Case{"configured to fail", true, true, false},
                         Case{"not activated", false, false, false}}) {
        SCOPED_TRACE(c.name);
        auto options = Options();
        options.signInFails = c.signInFails;
        auto services = Open(options);
        if (c.activate) services->Activate();
        Heard heard;
        services->Authenticate(heard.Handler());
        // Even the failures wait for Pump: nothing is heard and nobody is signed in straight after
        // the call.
        EXPECT_EQ(heard.calls, 0);
        EXPECT_FALSE(services->IsAuthenticated());
        services->Pump();
        EXPECT_EQ(heard.calls, 1);
        EXPECT_EQ(heard.ok, c.expected);
        EXPECT_EQ(services->IsAuthenticated(), c.expected);
        EXPECT_EQ(services->UserName(), c.expected ? "Tester" : "");
        // A second Pump has nothing left to deliver; a handler kept in the queue would be heard
        // twice.
        services->Pump();
        EXPECT_EQ(heard.calls, 1);
    }
}

TEST_F(LocalGameServicesTest, SignsInAsTheDesktopUserWithoutAnOverride) {
    const char* saved = std::getenv("USER");
    // Copied before setenv, because the pointer from getenv may no longer be valid once the
    // environment changes.
    const std::string previous = saved ? saved : "";
    ::setenv("USER", "hopper_at_desk", 1);
    auto options = Options();
    // With no display name set, the provider takes the name of the desktop user, here from USER.
    options.displayName.clear();
    auto services = Open(options);
    SignIn(*services);
    EXPECT_EQ(services->UserName(), "hopper_at_desk");

    ::unsetenv("USER");
    EXPECT_FALSE(qw::DesktopUserName().empty());  // falls back to the account's login name
    // Puts the variable back for the tests that follow. If it was not set at the start, the
    // unsetenv above has already restored that state.
    if (saved) ::setenv("USER", previous.c_str(), 1);
}

TEST_F(LocalGameServicesTest, SignOutClearsTheUserAndCancelsASignInInFlight) {
    auto services = OpenSignedIn();
    services->SignOut();
    EXPECT_FALSE(services->IsAuthenticated());
    EXPECT_EQ(services->UserName(), "");

    Heard heard;
    services->Authenticate(heard.Handler());
    // Signing out before the Pump doesn't drop the waiting handler: it still runs once, with
    // false, so a caller waiting for an answer gets one.
    services->SignOut();
    services->Pump();
    EXPECT_EQ(heard.calls, 1);
    EXPECT_FALSE(heard.ok);
    EXPECT_FALSE(services->IsAuthenticated());
}

TEST_F(LocalGameServicesTest, HandlersNeverRunInsideTheCall) {
    using Request = std::function<void(LocalGameServices&, qw::ResultHandler)>;
    // Covers a refused request too: the unknown id could be turned down at once, yet its handler
    // must also wait for Pump.
    const std::vector<std::pair<const char*, Request>> requests = {
        {"sign-in", [](LocalGameServices& s, qw::ResultHandler h) { s.Authenticate(std::move(h)); }},
        {"progress",
         [](LocalGameServices& s, qw::ResultHandler h) { s.ReportProgress("once", 100, std::move(h)); }},
        {"increment",
         [](LocalGameServices& s, qw::ResultHandler h) { s.IncrementAchievement("three", 1, std::move(h)); }},
        {"score",
         [](LocalGameServices& s, qw::ResultHandler h) { s.ReportScore(12, "board", std::move(h)); }},
        {"unknown id",
         [](LocalGameServices& s, qw::ResultHandler h) { s.ReportProgress("nope", 100, std::move(h)); }},
    };
    auto services = OpenSignedIn();
    for (const auto& [name, request] : requests) {
        SCOPED_TRACE(name);
        // A new recorder for each request, so a late second call from an earlier one can't be
        // counted here.
        Heard heard;
        request(*services, heard.Handler());
        EXPECT_EQ(heard.calls, 0);
        services->Pump();
        EXPECT_EQ(heard.calls, 1);
    }
}

TEST_F(LocalGameServicesTest, ReportsWhileSignedOutFailAndWriteNothing) {
    auto services = Open();
    // Activated but not authenticated, so the missing sign-in is the one thing that can make these
    // reports fail.
    services->Activate();
    const std::int64_t before = services->DatabaseChanges();
    Heard progress, increment, score;
    services->ReportProgress("once", 100, progress.Handler());
    services->IncrementAchievement("three", 1, increment.Handler());
    services->ReportScore(5, "board", score.Handler());
    services->Pump();
    for (const Heard* heard : {&progress, &increment, &score}) {
        EXPECT_EQ(heard->calls, 1);
        EXPECT_FALSE(heard->ok);
    }
    // The counter is compared as well as the outcomes, since a report could fail and still have
    // touched the file.
    EXPECT_EQ(services->DatabaseChanges(), before);
}

TEST_F(LocalGameServicesTest, ProgressOnlyEverGrows) {
    struct Case {
        std::vector<double> reports;
        // Rows written over the whole sequence. {5, 3} gives 1, as the lower report succeeds
        // without a write; {5, 100} gives 2; {250} is stored as 100 in one write; {0} adds nothing
        // and writes nothing.
        std::int64_t writes;
        double progress;
        bool unlocked;
    };
    const std::vector<Case> cases = {
        {{5}, 1, 5, false},       {{5, 5}, 1, 5, false},    {{5, 3}, 1, 5, false},
        {{5, 100}, 2, 100, true}, {{100, 5}, 1, 100, true}, {{100, 100, 100}, 1, 100, true},
        {{250}, 1, 100, true},    {{0}, 0, 0, false},
    };
    for (const Case& c : cases) {
        // Each case needs an empty store. The services of the previous round were destroyed at the
        // end of the loop body, so the file is no longer open.
        fs::remove(File());
        auto services = OpenSignedIn();
        // Taken after sign-in, so that writes made while opening or signing in aren't counted as
        // the reports'.
        const std::int64_t before = services->DatabaseChanges();
        for (const double report : c.reports) {
            Heard heard;
            services->ReportProgress("once", report, heard.Handler());
            services->Pump();
            EXPECT_TRUE(heard.ok) << report;
        }
        EXPECT_EQ(services->DatabaseChanges() - before, c.writes);
        const qw::AchievementView view = services->AchievementsScreen().front();
        EXPECT_DOUBLE_EQ(view.progress, c.progress);
        EXPECT_EQ(view.unlocked, c.unlocked);
    }
}

TEST_F(LocalGameServicesTest, RepeatedUnlockWritesAndAllocatesNothing) {
    auto services = OpenSignedIn();
    const std::string id = "once";
    Heard heard;
    // The first unlock does the one real write, and falls outside the measured loop together with
    // any first-time allocation.
    services->ReportProgress(id, 100.0, heard.Handler());
    services->Pump();
    ASSERT_TRUE(heard.ok);
    const std::int64_t written = services->DatabaseChanges();

    {
        qw::test::AllocationCounter probe;  // the counter must see what it is meant to catch
        // At 100 characters the text is too long for a string's built-in buffer and must go to the
        // heap. Without this check a counter that saw nothing would let the test pass.
        const std::string longText(100, 'a');
        ASSERT_GE(probe.Count(), 1u);
    }
    std::size_t allocations = 0;
    {
        qw::test::AllocationCounter counter;
        // Building the handler, reporting and pumping all fall inside the count, so a repeated
        // unlock can be sent every frame at no heap cost.
        for (int frame = 0; frame < 20; ++frame) {
            services->ReportProgress(id, 100.0, heard.Handler());
            services->Pump();
        }
        // Read out here so that the checks below, which may allocate themselves, stay outside the
        // count.
        allocations = counter.Count();
    }
    EXPECT_EQ(allocations, 0u);
    EXPECT_EQ(services->DatabaseChanges(), written);
    // The first unlock plus 20 repeats: each one still answers its handler although nothing is
    // written.
    EXPECT_EQ(heard.calls, 21);
    EXPECT_TRUE(heard.ok);
}

TEST_F(LocalGameServicesTest, IncrementsClampAtTheTargetAndUnlockThere) {
    // `steps` is what is sent; the other fields are what must hold after that single call, with
    // `writes` counted for that step alone.
    struct Step {
        std::int32_t steps;
        bool ok;
        std::int32_t total;
        bool unlocked;
        std::int64_t writes;
    };
    struct Case {
        const char* name;
        std::vector<Step> sequence;
    };
    // The target is 3. In "clamped on the way" 2 + 5 would be 7 but stops at 3 and unlocks; one
    // more step at the target succeeds with no write. Zero and negative steps are refused. 1 +
    // 2147483647 doesn't fit in 32 bits, so a plain sum would overflow before the clamp.
    const std::vector<Case> cases = {
        {"one at a time",
         {{1, true, 1, false, 1}, {1, true, 2, false, 1}, {1, true, 3, true, 1}, {1, true, 3, true, 0}}},
        {"past the target at once", {{10, true, 3, true, 1}, {1, true, 3, true, 0}}},
        {"clamped on the way", {{2, true, 2, false, 1}, {5, true, 3, true, 1}}},
        {"no steps", {{0, false, 0, false, 0}, {-4, false, 0, false, 0}}},
        {"huge steps do not overflow", {{1, true, 1, false, 1}, {2147483647, true, 3, true, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(File());
        auto services = OpenSignedIn();
        for (const Step& step : c.sequence) {
            const std::int64_t before = services->DatabaseChanges();
            Heard heard;
            services->IncrementAchievement("three", step.steps, heard.Handler());
            services->Pump();
            EXPECT_EQ(heard.ok, step.ok) << step.steps;
            const qw::AchievementView view = services->AchievementsScreen()[1];
            EXPECT_EQ(view.steps, step.total);
            EXPECT_EQ(view.unlocked, step.unlocked);
            EXPECT_EQ(services->DatabaseChanges() - before, step.writes);
        }
    }
}

TEST_F(LocalGameServicesTest, IncrementsNeedAnIncrementalAchievement) {
    auto services = OpenSignedIn();
    // "once" exists but has no step target, and "missing" isn't declared at all; both must be
    // refused and not counted as progress.
    for (const char* id : {"once", "missing"}) {
        Heard heard;
        services->IncrementAchievement(id, 1, heard.Handler());
        services->Pump();
        EXPECT_FALSE(heard.ok) << id;
    }
}

TEST_F(LocalGameServicesTest, FullProgressOnAnIncrementalAchievementFillsItsSteps) {
    auto services = OpenSignedIn();
    Heard heard;
    services->IncrementAchievement("five", 1, heard.Handler());
    // Sent with 1 of 5 steps taken and before any Pump: the report must raise the step count to 5,
    // so the view can't show an unlocked achievement with steps missing. One Pump then settles
    // both.
    services->ReportProgress("five", 100, heard.Handler());
    services->Pump();
    const qw::AchievementView view = services->AchievementsScreen()[2];
    EXPECT_EQ(view.steps, 5);
    EXPECT_TRUE(view.unlocked);
}

TEST_F(LocalGameServicesTest, AchievementStateSurvivesReopening) {
    {
        // The scope ends with these services destroyed, so what is read below can come only from
        // the file.
        auto services = OpenSignedIn();
        Heard heard;
        services->ReportProgress("once", 100, heard.Handler());
        services->IncrementAchievement("three", 2, heard.Handler());
        services->Pump();
    }
    // Not signed in this time: the screen can be read without a user.
    auto services = Open();
    const auto screen = services->AchievementsScreen();
    // Stops the test before the fixed indexes below could run past the end.
    ASSERT_EQ(screen.size(), 3u);
    EXPECT_EQ(screen[0].id, "once");
    EXPECT_EQ(screen[0].title, "Once");
    EXPECT_TRUE(screen[0].unlocked);
    EXPECT_EQ(screen[1].steps, 2);
    EXPECT_EQ(screen[1].targetSteps, 3);
    EXPECT_FALSE(screen[1].unlocked);
    EXPECT_EQ(screen[2].title, "five");  // no title: the id stands in
    EXPECT_EQ(screen[2].steps, 0);
}

TEST_F(LocalGameServicesTest, LeaderboardKeepsEveryScoreWithItsTime) {
    {
        auto services = OpenSignedIn();
        // Sent out of order, with 30 twice to test a tie, and with 5'000'000'000, which doesn't
        // fit in 32 bits.
        for (const auto& [score, at] : std::vector<std::pair<std::int64_t, std::int64_t>>{
                 {10, 1000}, {30, 2000}, {20, 3000}, {30, 4000}, {5'000'000'000, 5000}}) {
            // Moves the provider's clock before the report, so each row carries a known time.
            now_ = at;
            Heard heard;
            services->ReportScore(score, "board", heard.Handler());
            services->Pump();
            EXPECT_TRUE(heard.ok);
        }
        Heard unknown;
        services->ReportScore(99, "other", unknown.Handler());
        services->Pump();
        EXPECT_FALSE(unknown.ok);
    }
    auto services = Open();
    const auto rows = services->LeaderboardScreen("board");
    ASSERT_EQ(rows.size(), 5u);
    // Highest score first, and for equal scores the earlier report first: 30 at 2000 comes before
    // 30 at 4000.
    const std::vector<std::pair<std::int64_t, std::int64_t>> expected = {
        {5'000'000'000, 5000}, {30, 2000}, {30, 4000}, {20, 3000}, {10, 1000}};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Ranks follow the position and are not shared, so the two scores of 30 are ranked 2 and
        // 3.
        EXPECT_EQ(rows[i].rank, static_cast<int>(i) + 1);
        EXPECT_EQ(rows[i].player, "Tester");
        EXPECT_EQ(rows[i].score, expected[i].first);
        EXPECT_EQ(rows[i].reportedAtMs, expected[i].second);
    }
    // The second argument limits the rows returned; the call above without it gave all five.
    EXPECT_EQ(services->LeaderboardScreen("board", 2).size(), 2u);
    EXPECT_TRUE(services->LeaderboardScreen("other").empty());
}

TEST_F(LocalGameServicesTest, ScreensAreRequestedForTheOverlay) {
    auto services = Open();
    EXPECT_FALSE(services->OpenScreen());
    services->ShowAchievementsUI();
    ASSERT_TRUE(services->OpenScreen());
    EXPECT_EQ(services->OpenScreen()->kind, qw::ScreenRequest::Kind::Achievements);
    // Asked for while the achievements screen is still open: the new request replaces it, so one
    // CloseScreen is enough to leave nothing open.
    services->ShowLeaderboardUI("board");
    ASSERT_TRUE(services->OpenScreen());
    EXPECT_EQ(services->OpenScreen()->kind, qw::ScreenRequest::Kind::Leaderboard);
    EXPECT_EQ(services->OpenScreen()->leaderboardId, "board");
    services->CloseScreen();
    EXPECT_FALSE(services->OpenScreen());
}

TEST_F(LocalGameServicesTest, UnopenableDatabaseIsLoggedAndReportsFail) {
    // An ordinary file stands where the path needs a directory, so the open fails whatever rights
    // the user running the test has.
    const fs::path blocker = dir_ / "not_a_directory";
    std::ofstream(blocker) << "a file where the data directory should be";
    const fs::path file = blocker / "gameservices.sqlite";

    ::testing::internal::CaptureStderr();
    // Construction must not throw on a failed open. It reports the trouble through
    // DatabaseAvailable and a log line naming the full path.
    LocalGameServices services(file, Options());
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(services.DatabaseAvailable());
    EXPECT_NE(log.find("cannot open"), std::string::npos) << log;
    EXPECT_NE(log.find(file.string()), std::string::npos) << log;

    SignIn(services);  // the player can still sign in
    Heard heard;
    services.ReportProgress("once", 100, heard.Handler());
    services.Pump();
    // The report still gets its answer, but a false one, as there is nowhere to store the
    // progress.
    EXPECT_FALSE(heard.ok);
}

TEST_F(LocalGameServicesTest, CorruptDatabaseIsMovedAsideAndStartedAfresh) {
    // 4096 bytes of 'x' lack the header of an SQLite file, so opening finds something it can't
    // use. The temporary stream closes, and so writes out, at the end of this statement.
    std::ofstream(File(), std::ios::binary) << std::string(4096, 'x');

    ::testing::internal::CaptureStderr();
    auto services = Open();
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(services->DatabaseAvailable());
    EXPECT_NE(log.find("moved to"), std::string::npos) << log;

    // The old file is kept under a new name with a varying suffix, so it is found by prefix.
    // Exactly one is expected: the damaged data is neither deleted nor copied twice.
    int asideFiles = 0;
    for (const auto& entry : fs::directory_iterator(dir_))
        if (entry.path().filename().string().starts_with("gameservices.sqlite.corrupt-")) ++asideFiles;
    EXPECT_EQ(asideFiles, 1);

    SignIn(*services);
    Heard heard;
    // Shows that the fresh database really takes writes and wasn't just opened.
    services->ReportProgress("once", 100, heard.Handler());
    services->Pump();
    EXPECT_TRUE(heard.ok);
}

TEST_F(LocalGameServicesTest, FactoryPlacesTheFileInTheDataDirectory) {
    qw::GameServicesSettings settings;
    settings.local = Options();
    auto services = qw::CreateGameServices(settings, dir_);
    ASSERT_NE(services, nullptr);
    // The file is there as soon as the factory returns, with no sign-in or report needed.
    EXPECT_TRUE(fs::exists(dir_ / qw::kLocalGameServicesFile));

    settings.provider = "cloud";
    try {
        // Expected to throw, so the result is dropped. FAIL is reached only if it returned, and
        // the message has to quote the provider's name.
        qw::CreateGameServices(settings, dir_);
        FAIL() << "an unknown provider was accepted";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("'cloud'"), std::string::npos) << error.what();
    }
}

}  // namespace
