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

struct LibraryRefusalCase {
    const char* name;
    std::vector<std::string> allowed;
    const char* method;
    std::string path;
    std::size_t bodyBytes;
    int status;
    const char* code;
    const char* expected;  // the Access-Control-Allow-Origin answered; empty for none
};

// What the HTTP library answers by itself, before the API sees the request, reaches a page of
// another origin as the API's own errors do: readable, in JSON, with a code.
TEST(ServicesServerCors, RefusalsMadeBelowTheApiLetThePageReadThem) {
    const std::string page = "http://192.168.1.20:8080";
    // Built by appending: GCC 12 warns falsely on a literal plus a long temporary string.
    const std::string longPath = std::string("/v1/leaderboard?top=").append(9000, '1');
    const LibraryRefusalCase cases[] = {
        {"a body over the limit", {"*"}, "POST", "/v1/session", 70 * 1024, 413, "too_large", "*"},
        {"a body over the limit, listed origin",
         {page},
         "POST",
         "/v1/scores",
         70 * 1024,
         413,
         "too_large",
         "http://192.168.1.20:8080"},
        {"a method with no route", {"*"}, "DELETE", "/v1/scores", 0, 404, "not_found", "*"},
        {"a path with no endpoint",
         {page},
         "GET",
         "/v1/nothing",
         0,
         404,
         "not_found",
         "http://192.168.1.20:8080"},
        // Refused before its headers are read: only an open server can let the page read it.
        {"an address too long", {"*"}, "GET", longPath, 0, 414, "uri_too_long", "*"},
        {"an address too long, listed origin", {page}, "GET", longPath, 0, 414, "uri_too_long", ""},
    };
    for (const LibraryRefusalCase& c : cases) {
        SCOPED_TRACE(c.name);
        RunningServer server;
        server.Stop();
        server.allowedOrigins = c.allowed;
        server.Start();
        httplib::Client client("127.0.0.1", server.port());
        const httplib::Headers headers{{"Origin", page}};
        const std::string body(c.bodyBytes, ' ');
        const auto answer = std::string(c.method) == "POST"
                                ? client.Post(c.path, headers, body, "application/json")
                            : std::string(c.method) == "DELETE" ? client.Delete(c.path, headers)
                                                                : client.Get(c.path, headers);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, c.status);
        EXPECT_EQ(answer->get_header_value("Access-Control-Allow-Origin"), c.expected);
        EXPECT_EQ(answer->get_header_value("Content-Type"), "application/json");
        const auto json = nlohmann::json::parse(answer->body, nullptr, false);
        ASSERT_TRUE(json.is_object()) << answer->body;
        EXPECT_EQ(json["error"].value("code", ""), c.code) << answer->body;
        EXPECT_FALSE(json["error"].value("message", "").empty());

        // And it serves on, with the permission as before.
        httplib::Client after("127.0.0.1", server.port());
        const auto health = after.Get("/v1/health", headers);
        ASSERT_TRUE(health);
        EXPECT_EQ(health->status, 200);
        EXPECT_EQ(health->get_header_value("Access-Control-Allow-Origin"), c.allowed[0]);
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
