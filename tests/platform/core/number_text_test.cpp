#include "platform/core/number_text.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <sstream>

namespace qw {
namespace {

// Messages once wrote numbers through a stream; the same numbers must read the same.
TEST(NumberText, WritesWhatAStreamWrites) {
    for (double d : {0.0, -0.0, 1.0, -3.0, 0.25, 1e7, -1e7, 1e-5, 123456.0, 1234567.0, 0.1 + 0.2, 20000.0,
                     std::numeric_limits<double>::max(), std::numeric_limits<double>::denorm_min(),
                     std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()}) {
        std::ostringstream stream;
        stream << d;
        EXPECT_EQ(NumberText(d), stream.str()) << stream.str();
    }
    EXPECT_EQ(NumberText(1e7), "1e+07");
    EXPECT_EQ(NumberText(0.05f), "0.05");
}

}  // namespace
}  // namespace qw
