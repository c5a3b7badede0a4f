/*
 * Checks that background jobs run on threads other than the caller's, that WaitAll() returns only
 * once they have finished, and that an exception thrown by one job ends up in the error log
 * without stopping another.
 */
#include "platform/system/background_work.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>

#include "platform/system/log.hpp"

namespace qw {
namespace {

TEST(BackgroundWork, JobsRunOffTheCallerAndWaitAllWaitsForEveryOne) {
    const auto caller = std::this_thread::get_id();
    std::atomic<int> done{0};
    std::atomic<int> onCaller{0};
    // The jobs capture locals by reference, which is valid only because WaitAll() returns before
    // those locals go out of scope.
    for (int i = 0; i < 8; ++i)
        BackgroundWork::Start([&] {
            if (std::this_thread::get_id() == caller) ++onCaller;
            ++done;
        });
    BackgroundWork::RunDue();  // the browser's turn; nothing on the desktop
    BackgroundWork::WaitAll();
    EXPECT_EQ(done, 8);
    EXPECT_EQ(onCaller, 0);
    EXPECT_EQ(BackgroundWork::Running(), 0u);
}

TEST(BackgroundWork, AJobThatThrowsIsLoggedAndTheOthersStillRun) {
    Debug::Clear();
    std::atomic<bool> ran{false};
    BackgroundWork::Start([] { throw std::runtime_error("no network"); });
    BackgroundWork::Start([&ran] { ran = true; });
    BackgroundWork::WaitAll();
    EXPECT_TRUE(ran);
    EXPECT_EQ(Debug::ErrorCount(), 1u);
    EXPECT_NE(Debug::Lines(1)[0].find("background job failed: no network"), std::string::npos);
}

}  // namespace
}  // namespace qw
