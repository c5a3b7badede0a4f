/*
 * Runs argument lists through ParseCommandLine, checking accepted ones by the options they give
 * and refused ones by the UsageError thrown. Both tests put good values beside a list of bad ones.
 */
#include "app/command_line.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/automation/usage_error.hpp"

namespace qw::app {
namespace {

Options Parse(std::vector<const char*> args) {
    // Argument 0 is the program's name, as main receives it. The vector is taken by value, so the
    // caller's list is not changed.
    args.insert(args.begin(), "quarnwick");
    return ParseCommandLine(static_cast<int>(args.size()), args.data());
}

TEST(CommandLine, AutoplayMarketTakesBuyOrNone) {
    struct Case {
        std::vector<const char*> args;
        const char* market;
    };
    // Without the market option its value is empty. The last row names it before --autoplay, so
    // the order of the two must not matter.
    const Case cases[] = {{{"--autoplay"}, ""},
                          {{"--autoplay", "--autoplay-market", "buy"}, "buy"},
                          {{"--autoplay-market", "none", "--autoplay"}, "none"}};
    for (const Case& c : cases) {
        const Options o = Parse(c.args);
        EXPECT_TRUE(o.autoplay);
        EXPECT_EQ(o.autoplayMarket, c.market);
    }
    // BUY shows that case counts, and the empty string is a value given but not accepted, unlike
    // the value left out altogether below.
    for (const char* bad : {"sell", "BUY", ""}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(Parse({"--autoplay-market", bad}), UsageError);
    }
    EXPECT_THROW(Parse({"--autoplay-market"}), UsageError) << "the value is required";
    EXPECT_NE(std::string(UsageText()).find("--autoplay-market buy|none"), std::string::npos);
}

TEST(CommandLine, WindowSizeIsWidthByHeight) {
    EXPECT_FALSE(Parse({}).windowSize) << "the window keeps its default";
    const Options o = Parse({"--window-size", "1300x1000"});
    // Ends the test when there is no size, since the lines below dereference it.
    ASSERT_TRUE(o.windowSize);
    EXPECT_EQ(o.windowSize->first, 1300);
    EXPECT_EQ(o.windowSize->second, 1000);
    // Some are malformed, with a side missing, a third number, a capital X or a space; others,
    // such as 13x1000, are well formed but refused for their size.
    for (const char* bad : {"1300", "1300x", "x1000", "1300x1000x2", "13x1000", "1300X1000", "-40x100",
                            "9000x100", "1300 x1000", ""}) {
        SCOPED_TRACE(bad);
        try {
            Parse({"--window-size", bad});
            // Reached only when nothing was thrown. It records the failure and lets the loop go on
            // to the remaining values.
            ADD_FAILURE() << "accepted";
        } catch (const UsageError& e) {
            EXPECT_NE(std::string(e.what()).find("--window-size"), std::string::npos) << "names the argument";
        }
    }
}

}  // namespace
}  // namespace qw::app
