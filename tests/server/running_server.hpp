#pragma once
// A real server on a free loopback port with its SQLite file in a temp folder, a clock the test
// moves, and a verifier that believes the run file's own words: "height=N" replays to N (what
// follows a '#' plays no part), "refuse=CODE" is refused with CODE. Stop() and Start() again keep the
// database and the port.
#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "api.hpp"
#include "http_server.hpp"
#include "server/service_client.hpp"
#include "support/temp_dir.hpp"

namespace qw::test {

class WordOfTheRunVerifier final : public server::RunVerifier {
  public:
    server::Verdict Verify(std::string_view run) override;
};

std::string Base64(std::string_view bytes);

class RunningServer {
  public:
    // An empty databaseUrl: a fresh SQLite file of its own.
    explicit RunningServer(server::Limits limits = Roomy(), std::string databaseUrl = "");
    ~RunningServer() { Stop(); }

    void Start();
    void Stop();
    int port() const { return port_; }
    ServiceClient Client() const { return ServiceClient(port_); }
    void AdvanceSeconds(std::int64_t s) { nowMs_ += s * 1000; }
    std::string DatabasePath() const { return (dir_.path() / "services.db").string(); }

    // Limits that no test reaches unless it means to.
    static server::Limits Roomy();

    std::unique_ptr<server::RunVerifier> verifier = std::make_unique<WordOfTheRunVerifier>();
    std::vector<std::string> allowedOrigins = {"*"};  // read at each Start

  private:
    TempDir dir_;
    server::Limits limits_;
    std::string databaseUrl_;
    std::atomic<std::int64_t> nowMs_{1'800'000'000'000};
    std::unique_ptr<server::Store> store_;
    std::unique_ptr<server::Api> api_;
    std::unique_ptr<server::HttpServer> http_;
    std::thread thread_;
    int port_ = 0;
};

// Signs in a device and returns the token; fails the test when it cannot.
std::string SignIn(ServiceClient& client, const std::string& deviceKey, const std::string& name = "");
// Submits a run the fake verifier replays to height.
Reply SubmitHeight(ServiceClient& client, const std::string& token, std::int64_t height,
                   const std::string& salt = "");

}  // namespace qw::test
