// Browsers ask the server before they send a token: the answer lets the configured origins in.
#include <gtest/gtest.h>
#include <httplib.h>

#include <fstream>
#include <string>
#include <vector>

#include "server/running_server.hpp"
#include "server_config.hpp"
#include "support/temp_dir.hpp"

namespace qw::test {
namespace {

struct CorsCase {
    const char* name;
    std::vector<std::string> allowed;
    const char* origin;    // empty: no Origin header, as from the game on the desktop
    const char* expected;  // the Access-Control-Allow-Origin answered; empty for none
};

TEST(ServicesServerCors, PreflightsAndAnswersLetOnlyTheAllowedOriginsIn) {
    const CorsCase cases[] = {
        {"any origin", {"*"}, "http://192.168.1.20:8080", "*"},
        {"a listed origin",
         {"https://hop.example", "http://localhost:8080"},
         "http://localhost:8080",
         "http://localhost:8080"},
        {"an origin not listed", {"https://hop.example"}, "https://elsewhere.example", ""},
        {"no origin at all", {"*"}, "", ""},
    };
    for (const CorsCase& c : cases) {
        SCOPED_TRACE(c.name);
        RunningServer server;
        server.Stop();
        server.allowedOrigins = c.allowed;
        server.Start();
        httplib::Client client("127.0.0.1", server.port());
        httplib::Headers headers;
        if (*c.origin) headers.emplace("Origin", c.origin);

        httplib::Headers preflight = headers;
        preflight.emplace("Access-Control-Request-Method", "POST");
        preflight.emplace("Access-Control-Request-Headers", "authorization, content-type");
        const auto asked = client.Options("/v1/scores", preflight);
        ASSERT_TRUE(asked);
        EXPECT_EQ(asked->status, 204);
        EXPECT_EQ(asked->get_header_value("Access-Control-Allow-Origin"), c.expected);
        if (*c.expected) {
            EXPECT_NE(asked->get_header_value("Access-Control-Allow-Headers").find("Authorization"),
                      std::string::npos);
            EXPECT_NE(asked->get_header_value("Access-Control-Allow-Methods").find("POST"),
                      std::string::npos);
        }

        const auto answered = client.Get("/v1/leaderboard?top=3", headers);
        ASSERT_TRUE(answered);
        EXPECT_EQ(answered->status, 200);
        EXPECT_EQ(answered->get_header_value("Access-Control-Allow-Origin"), c.expected);
        // An error is answered the same way, so that the page can read its code.
        const auto refused = client.Get("/v1/leaderboard/me", headers);
        ASSERT_TRUE(refused);
        EXPECT_EQ(refused->status, 401);
        EXPECT_EQ(refused->get_header_value("Access-Control-Allow-Origin"), c.expected);
    }
}

TEST(ServicesServerCors, AnOriginThatIsNoOriginIsRefusedAtStart) {
    TempDir dir;
    for (const char* bad : {R"({"allowedOrigins": ["hop.example"]})",
                            R"({"allowedOrigins": ["http://a, http://b"]})", R"({"allowedOrigins": "*"})"}) {
        const auto file = dir.Write("config.json", bad);
        server::ServerConfig config;
        try {
            server::ReadConfigFile(file.string(), config);
            ADD_FAILURE() << "took " << bad;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("allowedOrigins"), std::string::npos) << e.what();
        }
    }
    const auto file = dir.Write("config.json", R"({"allowedOrigins": ["https://hop.example"]})");
    server::ServerConfig config;
    server::ReadConfigFile(file.string(), config);
    EXPECT_EQ(config.allowedOrigins, std::vector<std::string>{"https://hop.example"});
}

}  // namespace
}  // namespace qw::test
