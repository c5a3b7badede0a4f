#include "app/command_line.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/automation/usage_error.hpp"

namespace qw::app {
namespace {

Options Parse(std::vector<const char*> args) {
    args.insert(args.begin(), "quarnwick");
    return ParseCommandLine(static_cast<int>(args.size()), args.data());
}

TEST(CommandLine, AutoplayMarketTakesBuyOrNone) {
    struct Case {
        std::vector<const char*> args;
        const char* market;
    };
    const Case cases[] = {{{"--autoplay"}, ""},
                          {{"--autoplay", "--autoplay-market", "buy"}, "buy"},
                          {{"--autoplay-market", "none", "--autoplay"}, "none"}};
    for (const Case& c : cases) {
        const Options o = Parse(c.args);
        EXPECT_TRUE(o.autoplay);
        EXPECT_EQ(o.autoplayMarket, c.market);
    }
    for (const char* bad : {"sell", "BUY", ""}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(Parse({"--autoplay-market", bad}), UsageError);
    }
    EXPECT_THROW(Parse({"--autoplay-market"}), UsageError) << "the value is required";
    EXPECT_NE(std::string(UsageText()).find("--autoplay-market buy|none"), std::string::npos);
}

}  // namespace
}  // namespace qw::app
