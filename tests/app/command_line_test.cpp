/*
 * Checks how a command line becomes Options and which ones are refused with UsageError. The tests
 * go through Parse, which supplies the program name, so their lists hold just what a player would
 * type. Accepted lines are checked field by field. For refused window sizes, servers, replays and
 * runs, the message must also contain the argument at fault, and the usage text is searched for
 * the flags together with their values.
 */
#include "app/command_line.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/automation/usage_error.hpp"

namespace qw::app {
namespace {

// Takes the list by value because the tables below hand in const vectors, and the program name has
// to go in front before the call.
Options Parse(std::vector<const char*> args) {
    // By convention argv[0] is the program itself, so {"--replay"} reaches the parser as two
    // arguments.
    args.insert(args.begin(), "quarnwick");
    return ParseCommandLine(static_cast<int>(args.size()), args.data());
}

TEST(CommandLine, AutoplayMarketTakesBuyOrNone) {
    struct Case {
        std::vector<const char*> args;
        const char* market;
    };
    // A market that was not given stays "", which is distinct from an explicit "none". The last
    // case puts the value flag first, so the order of the flags must not matter.
    const Case cases[] = {{{"--autoplay"}, ""},
                          {{"--autoplay", "--autoplay-market", "buy"}, "buy"},
                          {{"--autoplay-market", "none", "--autoplay"}, "none"}};
    for (const Case& c : cases) {
        const Options o = Parse(c.args);
        EXPECT_TRUE(o.autoplay);
        EXPECT_EQ(o.autoplayMarket, c.market);
    }
    // Values are matched with their case, and an empty value is refused instead of counting as not
    // given.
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
    ASSERT_TRUE(o.windowSize);
    EXPECT_EQ(o.windowSize->first, 1300);
    EXPECT_EQ(o.windowSize->second, 1000);
    // 13x1000 and 9000x100 are well formed but refused, so the size has limits as well as a form.
    // 1300x1000x2 and "1300 x1000" show that the whole value has to match, not just its start.
    for (const char* bad : {"1300", "1300x", "x1000", "1300x1000x2", "13x1000", "1300X1000", "-40x100",
                            "9000x100", "1300 x1000", ""}) {
        SCOPED_TRACE(bad);
        // A try block instead of EXPECT_THROW, because the message is read too. ADD_FAILURE does
        // not end the test, so the remaining values still run.
        try {
            Parse({"--window-size", bad});
            ADD_FAILURE() << "accepted";
        } catch (const UsageError& e) {
            EXPECT_NE(std::string(e.what()).find("--window-size"), std::string::npos) << "names the argument";
        }
    }
}

TEST(CommandLine, ServicesNamesAServer) {
    EXPECT_FALSE(Parse({}).services) << "services.json decides";
    EXPECT_EQ(Parse({"--services", "http://192.168.1.20:8470"}).services, "http://192.168.1.20:8470");
    // In turn: no scheme, a scheme other than http, a path after the host, and nothing at all.
    for (const char* bad : {"192.168.1.20:8470", "ftp://host", "http://host/v1", ""}) {
        SCOPED_TRACE(bad);
        try {
            Parse({"--services", bad});
            ADD_FAILURE() << "accepted";
        } catch (const UsageError& e) {
            EXPECT_NE(std::string(e.what()).find("--services"), std::string::npos) << "names the argument";
        }
    }
}

TEST(CommandLine, ReplayExportAndARunToRace) {
    const Options o = Parse({"--replay", "run.qwrun", "--headless"});
    ASSERT_TRUE(o.replay);
    EXPECT_EQ(*o.replay, "run.qwrun");
    const Options e = Parse({"--export-run", "last", "out.qwrun"});
    ASSERT_TRUE(e.exportRun);
    EXPECT_EQ(e.exportRun->first, "last");
    EXPECT_EQ(e.exportRun->second, "out.qwrun");
    // last-5 is the furthest run back that is accepted; last-6 is in the refused table below.
    EXPECT_EQ(Parse({"--export-run", "last-5", "out.qwrun"}).exportRun->first, "last-5");
    EXPECT_EQ(Parse({"shared.qwrun"}).runToRace, std::filesystem::path("shared.qwrun"));
    struct Bad {
        std::vector<const char*> args;
        // Text the error has to contain: the flag at fault, or for a stray file the file's own
        // name. With two runs to race, the second one is blamed.
        const char* names;
    };
    const Bad bad[] = {
        {{"--replay"}, "--replay"},
        {{"--replay", ""}, "--replay"},
        {{"--replay", "a.qwrun", "--autoplay"}, "--replay"},
        {{"--replay", "a.qwrun", "--script", "s.json"}, "--replay"},
        {{"--export-run", "first", "out.qwrun"}, "--export-run"},
        {{"--export-run", "last-6", "out.qwrun"}, "--export-run"},
        {{"--export-run", "last-", "out.qwrun"}, "--export-run"},
        {{"--export-run", "best"}, "--export-run"},
        {{"--export-run", "best", ""}, "--export-run"},
        {{"a.qwrun", "b.qwrun"}, "b.qwrun"},
        {{"notes.txt"}, "notes.txt"},
    };
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.names);
        try {
            Parse(b.args);
            ADD_FAILURE() << "accepted";
        } catch (const UsageError& e) {
            EXPECT_NE(std::string(e.what()).find(b.names), std::string::npos) << e.what();
        }
    }
    for (const char* flag :
         {"--replay FILE|best|last|last-N", "--export-run best|last|last-N OUT", "FILE.qwrun"})
        EXPECT_NE(std::string(UsageText()).find(flag), std::string::npos) << flag;
}

}  // namespace
}  // namespace qw::app
