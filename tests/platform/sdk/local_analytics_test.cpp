/*
 * Checks the analytics provider that writes each call to a local file as one JSON object a line,
 * and then the settings and status names that configure it. The tests make calls, read the file
 * back and compare the parsed objects, with a fixed clock so that the time field is known. The
 * dependency check answers from another thread and several threads may write at once, so those
 * tests wait for the work to end before they read. The settings parser lists what it cannot accept
 * and keeps the default status.
 */
#include "platform/sdk/local_analytics.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "platform/sdk/analytics_factory.hpp"
#include "platform/system/background_work.hpp"
#include "platform/system/log.hpp"
#include "support/temp_dir.hpp"

namespace qw {
namespace {

// The parser throws on a broken line, so reading a file back also proves that each line is whole.
// A file that cannot be opened gives an empty list.
std::vector<nlohmann::json> ReadLines(const std::filesystem::path& file) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

// Shared ownership lets the dependency check hold on to the provider after its caller has let go.
std::shared_ptr<LocalAnalytics> Make(const std::filesystem::path& file,
                                     DependencyStatus status = DependencyStatus::Available) {
    LocalAnalyticsOptions options;
    options.dependencyStatus = status;
    options.clock = [] { return std::int64_t{1234}; };
    return std::make_shared<LocalAnalytics>(file, options);
}

TEST(LocalAnalytics, EachCallIsOneLineAndLaterRunsAppendToEarlierOnes) {
    test::TempDir dir;
    const auto file = dir.path() / kLocalAnalyticsFile;
    {
        // This provider is gone at the end of the block, and the one after it opens the same file
        // again. Five lines from here and one from there make the six expected.
        auto analytics = Make(file);
        analytics->SetAnalyticsCollectionEnabled(true);
        analytics->SetUserProperty(kUserPropertySignUpMethod, "Google");
        analytics->SetUserId("uber \"quoted\" user");
        analytics->SetSessionTimeoutDuration(1800000);
        const AnalyticsParameter params[] = {{"method", std::string_view("local")},
                                             {"tries", std::int64_t{2}}};
        analytics->LogEvent(kEventLogin, params);
    }
    Make(file)->LogEvent(kEventLogin);
    const auto lines = ReadLines(file);
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0],
              (nlohmann::json{{"t", 1234}, {"call", "setAnalyticsCollectionEnabled"}, {"enabled", true}}));
    EXPECT_EQ(lines[1]["name"], "sign_up_method");
    EXPECT_EQ(lines[1]["value"], "Google");
    EXPECT_EQ(lines[2]["userId"], "uber \"quoted\" user");
    EXPECT_EQ(lines[3]["milliseconds"], 1800000);
    EXPECT_EQ(lines[4]["parameters"], (nlohmann::json{{"method", "local"}, {"tries", 2}}));
    EXPECT_EQ(lines[5]["call"], "logEvent");
    // An event logged without parameters still carries the field, as an empty object.
    EXPECT_EQ(lines[5]["parameters"], nlohmann::json::object());
}

TEST(LocalAnalytics, TheCheckAnswersOffTheCallWithTheConfiguredResult) {
    test::TempDir dir;
    for (const auto status : {DependencyStatus::Available, DependencyStatus::UnavailableMissing}) {
        const auto file = dir.path() / (std::string(DependencyStatusName(status)) + ".jsonl");
        // The value -1 matches no status, so a check that never answers cannot pass for one that
        // did.
        std::atomic<int> heard{-1};
        const auto caller = std::this_thread::get_id();
        std::atomic<bool> sameThread{false};
        {
            auto analytics = Make(file, status);
            analytics->CheckAndFixDependenciesAsync([&](DependencyStatus s) {
                sameThread = std::this_thread::get_id() == caller;
                heard = static_cast<int>(s);
            });
        }  // the provider is let go at once; the check keeps it alive
        // The handler refers to the locals above from a background thread, so the work must finish
        // before they are read or go out of scope.
        BackgroundWork::WaitAll();
        EXPECT_EQ(heard, static_cast<int>(status));
        EXPECT_FALSE(sameThread);
        const auto lines = ReadLines(file);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0]["result"], DependencyStatusName(status));
    }
}

TEST(LocalAnalytics, LinesFromSeveralThreadsStayWhole) {
    test::TempDir dir;
    const auto file = dir.path() / kLocalAnalyticsFile;
    auto analytics = Make(file);
    std::vector<std::thread> threads;
    // Four threads with fifty calls each should leave 200 lines. The index is captured by value
    // because the loop goes on changing it while the threads run.
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&analytics, t] {
            for (int i = 0; i < 50; ++i) analytics->SetUserId("user_" + std::to_string(t));
        });
    for (auto& t : threads) t.join();
    EXPECT_EQ(ReadLines(file).size(), 200u);  // each parses, none lost
}

TEST(LocalAnalytics, AFileThatCannotBeWrittenIsLoggedOnceAndTheCallsGoOn) {
    test::TempDir dir;
    // The log is shared with other tests, and the error count below has to start from zero.
    Debug::Clear();
    // The folder is never created, so the file cannot be opened. Five calls must then leave one
    // error and not throw.
    auto analytics = Make(dir.path() / "missing folder" / kLocalAnalyticsFile);
    for (int i = 0; i < 5; ++i) analytics->LogEvent(kEventLogin);
    EXPECT_EQ(Debug::ErrorCount(), 1u);
    EXPECT_NE(Debug::Lines(1)[0].find("analytics: cannot open"), std::string::npos);
}

TEST(AnalyticsSettings, ReadsTheSectionAndNamesWhatIsWrong) {
    struct Case {
        const char* json;
        DependencyStatus status;
        std::size_t problems;
    };
    for (const Case c : {
             // An unknown provider, a bad status, an unknown key and a section that is not an
             // object each count as one problem. The sixth case has two unknown keys, one inside
             // the local part and one beside it, and so expects 2.
             Case{R"({})", DependencyStatus::Available, 0},
             Case{R"({"provider": "local", "local": {"dependencyStatus": "UnavailableMissing"}})",
                  DependencyStatus::UnavailableMissing, 0},
             Case{R"({"provider": "cloud"})", DependencyStatus::Available, 1},
             Case{R"({"local": {"dependencyStatus": "broken"}})", DependencyStatus::Available, 1},
             Case{R"({"local": {"other": 1}, "extra": 2})", DependencyStatus::Available, 2},
             Case{R"([])", DependencyStatus::Available, 1},
         }) {
        std::vector<std::string> problems;
        const AnalyticsSettings s = ParseAnalyticsSettings(nlohmann::json::parse(c.json), problems);
        EXPECT_EQ(s.local.dependencyStatus, c.status) << c.json;
        EXPECT_EQ(problems.size(), c.problems) << c.json;
    }
}

TEST(DependencyStatusNames, RoundTripEveryResult) {
    // Relies on the values running from 0 without gaps and on UnavailableOther being the last; a
    // status added after it would not be covered.
    for (int i = 0; i <= static_cast<int>(DependencyStatus::UnavailableOther); ++i) {
        const auto status = static_cast<DependencyStatus>(i);
        EXPECT_EQ(DependencyStatusFromName(DependencyStatusName(status)), status);
    }
    EXPECT_EQ(DependencyStatusFromName("Nope"), std::nullopt);
}

}  // namespace
}  // namespace qw
