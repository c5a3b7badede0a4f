// Logging allocates nothing, with the stderr copy on or off.
#include <gtest/gtest.h>

#include <string>

#include "platform/system/log.hpp"
#include "support/allocation_counter.hpp"

namespace qw {
namespace {

TEST(DebugLogAllocations, LoggingAllocatesNothing) {
    Debug::SetEcho(false);
    Debug::Clear();
    // Built before counting starts, as its own buffer would be counted.
    const std::string longLine(4000, 'w');
    {
        test::AllocationCounter probe;  // the counter must see what it is meant to catch
        std::string* s = new std::string(100, 'x');
        delete s;
        // At least one, not exactly two, as the object and its text buffer are separate
        // allocations.
        ASSERT_GE(probe.Count(), 1u);
    }
    {
        test::AllocationCounter counter;
        // Two lines a turn fill the ring six times over, so reusing old slots is measured too.
        for (std::size_t i = 0; i < 3 * Debug::kRingLines; ++i) {
            Debug::Log("a line of some length for the ring");
            Debug::LogError(longLine);
        }
        EXPECT_EQ(counter.Count(), 0u);
    }

    Debug::SetEcho(true);
    ::testing::internal::CaptureStderr();
    std::size_t echoed;
    {
        test::AllocationCounter counter;
        Debug::Log("echoed line");
        Debug::LogError(longLine);
        // Read before the capture is fetched, because fetching builds a string and the checks may
        // allocate as well.
        echoed = counter.Count();
    }
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(echoed, 0u);
    EXPECT_EQ(err, "[info] echoed line\n[error] " + longLine + "\n");
    Debug::Clear();
}

}  // namespace
}  // namespace qw
